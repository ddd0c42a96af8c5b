interface ImportMetaEnv {
  /** Replaces the task managers' authorisation pages by "<origin>/<provider>/authorize" (local runs). */
  readonly VITE_INTEGRATION_AUTHORIZE_ORIGIN?: string;
}
