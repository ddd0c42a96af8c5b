import { describe, expect, it } from "vitest";
import {
  directUploadExtension,
  localAudioExtension,
  queuedUploadExtension,
} from "./mime-extensions";

describe("audio file extensions", () => {
  it.each([
    ["audio/webm;codecs=opus", "webm", "wav", "wav"],
    ["audio/x-m4a", "webm", "m4a", "m4a"],
    ["audio/wav", "wav", "wav", "wav"],
    ["video/quicktime", "webm", "wav", "mov"],
    ["video/x-matroska", "webm", "wav", "wav"],
    ["toString", "webm", "wav", "wav"],
  ])("gives %s the extensions %s (direct), %s (queued), %s (local file)", (type, a, b, c) => {
    expect([
      directUploadExtension(type),
      queuedUploadExtension(type),
      localAudioExtension(type),
    ]).toEqual([a, b, c]);
  });
});
