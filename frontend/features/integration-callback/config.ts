// The origins of this app's web build. A finished browser flow returns to the origin the flow
// started from only when it is one of these; the state that names it arrives in the address,
// where anyone could have written it.
const configured = (import.meta.env.VITE_APP_WEB_ORIGINS ?? "https://app.murvel.app")
  .split(",")
  .map((origin) => origin.trim())
  .filter((origin) => origin !== "");

const DEVELOPMENT_SERVER = "http://localhost:1420";

export const APP_WEB_ORIGINS: readonly string[] = import.meta.env.DEV
  ? [...configured, DEVELOPMENT_SERVER]
  : configured;
