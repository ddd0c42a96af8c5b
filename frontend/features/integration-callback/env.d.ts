interface ImportMetaEnv {
  /** Comma-separated origins where this app's web build runs; an integration may return there. */
  readonly VITE_APP_WEB_ORIGINS?: string;
}
