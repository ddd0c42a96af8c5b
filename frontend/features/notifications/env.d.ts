interface ImportMetaEnv {
  /** "host:port" of a document-database emulator; set only for tests and local runs. */
  readonly VITE_FIRESTORE_EMULATOR_HOST?: string;
}
