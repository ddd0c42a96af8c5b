interface ImportMetaEnv {
  /** The live speech-to-text stream's listen endpoint (wss, or ws on this computer). */
  readonly VITE_SPEECH_TO_TEXT_URL?: string;
  /** The live speech-to-text key; without one a recording cannot start. */
  readonly VITE_SPEECH_TO_TEXT_KEY?: string;
  /** "true" only in builds for the desktop tests: exposes the recording engine to them. */
  readonly VITE_RECORDING_TEST_HOOK?: string;
}
