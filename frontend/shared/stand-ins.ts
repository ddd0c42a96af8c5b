// Builds against the local stand-ins are made once, with the address they were given
// (VITE_STAND_INS_HOST, "127.0.0.1:<port>"). Desktop test files run side by side, each
// with stand-ins of its own on a port of its own; the test build of the host names that
// address to the page before its scripts run (`window.__MURVEL_STAND_INS__`), and every
// setting that points at the build's stand-ins moves there. Other builds have no
// VITE_STAND_INS_HOST and read nothing.
const BUILT = (import.meta.env.VITE_STAND_INS_HOST ?? "").trim();
const LOOPBACK_ADDRESS = /^127\.0\.0\.1:\d{1,5}$/;

declare global {
  interface Window {
    __MURVEL_STAND_INS__?: unknown;
  }
}

/** `value` with the build's stand-ins address replaced by the one the host named. */
export function atStandIns<T extends string | undefined>(value: T): T {
  if (BUILT === "" || value === undefined || typeof window === "undefined") return value;
  const named = window.__MURVEL_STAND_INS__;
  if (typeof named !== "string" || !LOOPBACK_ADDRESS.test(named)) return value;
  return value.split(BUILT).join(named) as T;
}
