interface ImportMetaEnv {
  /** The analytics service's project key; without one, analytics stays off. */
  readonly VITE_ANALYTICS_PROJECT_KEY?: string;
  /** The analytics proxy host the client sends to. */
  readonly VITE_ANALYTICS_HOST?: string;
  /** "true": keep events of a browser under automation (end-to-end test builds). */
  readonly VITE_ANALYTICS_COUNT_AUTOMATED?: string;
}
