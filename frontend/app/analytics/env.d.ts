interface ImportMetaEnv {
  /** The analytics service's project key; without one, analytics stays off. */
  readonly VITE_ANALYTICS_PROJECT_KEY?: string;
  /** The analytics proxy host the client sends to. */
  readonly VITE_ANALYTICS_HOST?: string;
}
