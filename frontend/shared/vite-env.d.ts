/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_API_BASE_URL?: string;
  readonly VITE_CHATGPT_URL?: string;
  readonly VITE_FIREBASE_API_KEY?: string;
  readonly VITE_FIREBASE_AUTH_DOMAIN?: string;
  readonly VITE_FIREBASE_PROJECT_ID?: string;
  readonly VITE_FIREBASE_APP_ID?: string;
  readonly VITE_IDENTITY_EMULATOR_URL?: string;
  readonly VITE_WEB_SITE_URL?: string;
  /** "true" in builds against the stand-ins: adds the pages the desktop tests drive. */
  readonly VITE_TEST_PAGES?: string;
  /** The stand-ins' "127.0.0.1:<port>" in builds against them; see stand-ins.ts. */
  readonly VITE_STAND_INS_HOST?: string;
}
