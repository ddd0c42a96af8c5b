import { describe, expect, it } from "vitest";
import {
  fileNameOfPath,
  importRefusal,
  mimeTypeOfPath,
  SUPPORTED_FORMATS_LINE,
  UNSUPPORTED_FORMAT_TEXT,
} from "./import-rules";

const GiB = 1024 * 1024 * 1024;

describe("what may be imported", () => {
  it.each([
    ["no file", null, "No file selected"],
    ["1,023 bytes", { name: "a.mp3", size: 1023 }, "File is too small (minimum 1KB)"],
    ["exactly 1 KiB", { name: "a.mp3", size: 1024 }, null],
    ["exactly 1 GiB", { name: "a.wav", size: GiB }, null],
    [
      "one byte over 1 GiB",
      { name: "a.wav", size: GiB + 1 },
      "File is too large. Maximum size is 1GB",
    ],
    ["an upper-case extension", { name: "clip.MP3", size: 5000 }, null],
    ["a text file", { name: "notes.txt", size: 5000 }, UNSUPPORTED_FORMAT_TEXT],
    [
      "a name that only contains an extension",
      { name: "mp3.txt", size: 5000 },
      UNSUPPORTED_FORMAT_TEXT,
    ],
    ["a video", { name: "Team Call.mkv", size: 5000 }, null],
    // Size is checked before the name, as the refusal toast does not tell them apart.
    ["a small text file", { name: "x.txt", size: 10 }, "File is too small (minimum 1KB)"],
  ])("%s", (_, file, refusal) => {
    expect(importRefusal(file)).toBe(refusal);
  });

  it("lists every extension of the table in its refusal and each distinct one in the dialog", () => {
    expect(UNSUPPORTED_FORMAT_TEXT).toBe(
      "Unsupported file format. Supported formats: .mp3, .m4a, .wav, .wav, .aac, .ogg, .webm, .flac, .m4a, .wma, .aiff, .caf, .mp4, .mov, .m4v, .webm, .mkv, .avi",
    );
    expect(SUPPORTED_FORMATS_LINE).toBe(
      "Supports MP3, M4A, WAV, AAC, OGG, WEBM, FLAC, WMA, AIFF, CAF, MP4, MOV, M4V, MKV, AVI",
    );
  });
});

describe("a dropped or picked path", () => {
  it.each([
    ["C:\\Users\\me\\Desktop\\call.m4a", "call.m4a", "audio/x-m4a"],
    ["/home/me/Music/Call.WAV", "Call.WAV", "audio/wav"],
    ["/home/me/take.final.mp3", "take.final.mp3", "audio/mpeg"],
    ["/home/me/clip.webm", "clip.webm", "video/webm"],
    ["/home/me/notes.txt", "notes.txt", "application/octet-stream"],
    ["/home/me/no-extension", "no-extension", "application/octet-stream"],
    ["/home/me/folder/", "audio-file", "application/octet-stream"],
  ])("%s is %s of type %s", (path, name, type) => {
    expect(fileNameOfPath(path)).toBe(name);
    expect(mimeTypeOfPath(path)).toBe(type);
  });
});
