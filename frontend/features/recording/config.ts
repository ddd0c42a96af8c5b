import { atStandIns } from "../../shared/stand-ins";
import type { TranscriptionServiceId } from "./lib/types";

// Build settings: Vite writes them in; unset ones take the production values. The key has
// no default and never appears in a log.
const env = import.meta.env;

function setting(value: string | undefined, fallback: string): string {
  return value !== undefined && value.trim() !== "" ? value.trim() : fallback;
}

export const SPEECH_TO_TEXT_URL = setting(
  atStandIns(env.VITE_SPEECH_TO_TEXT_URL),
  "wss://api.deepgram.com/v1/listen",
);

/** The speech-to-text keys by service; only "deepgram" is ever looked up. */
export function speechToTextKeys(): Partial<Record<TranscriptionServiceId, string>> {
  const key = setting(env.VITE_SPEECH_TO_TEXT_KEY, "");
  return key === "" ? {} : { deepgram: key };
}

export const RECORDING_TEST_HOOK = env.VITE_RECORDING_TEST_HOOK === "true";
