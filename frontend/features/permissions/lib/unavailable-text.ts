// The native answer names the cause in the system's terms; the user gets what to do about it.
const CAUSES: readonly { pattern: RegExp; text: string }[] = [
  {
    pattern: /no sound server|connection refused|did not answer/i,
    text: "No sound server is running, so no microphone can be used. Start PulseAudio or PipeWire, then click here to try again.",
  },
  {
    pattern: /^No input device available: /,
    text: "No microphone was found. Connect one, then click here to try again.",
  },
];

const FALLBACK = "The microphone cannot be used right now. Click here to try again.";

/** Words for the user on why the microphone cannot be tried at all (the raw text is logged natively). */
export function unavailableText(reason: string): string {
  return CAUSES.find(({ pattern }) => pattern.test(reason))?.text ?? FALLBACK;
}
