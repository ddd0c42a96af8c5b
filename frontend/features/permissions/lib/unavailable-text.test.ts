import { describe, expect, it } from "vitest";
import { unavailableText } from "./unavailable-text";

const NO_SERVER =
  "No sound server is running, so no microphone can be used. Start PulseAudio or PipeWire, then click here to try again.";
const NO_MICROPHONE = "No microphone was found. Connect one, then click here to try again.";

describe("unavailableText", () => {
  it.each([
    ["No input device available: no sound server is running (Connection refused)", NO_SERVER],
    ["No input device available: the sound server did not answer", NO_SERVER],
    ["No input device available: the sound server has no default source", NO_MICROPHONE],
    [
      "No input device available: the default source speakers.monitor only monitors an output",
      NO_MICROPHONE,
    ],
    ["No input device available: Element not found. (0x80070490)", NO_MICROPHONE],
    ["something else", "The microphone cannot be used right now. Click here to try again."],
  ])("%s", (reason, text) => {
    expect(unavailableText(reason)).toBe(text);
  });
});
