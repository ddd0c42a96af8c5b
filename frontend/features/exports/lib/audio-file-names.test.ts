import { describe, expect, it } from "vitest";
import {
  audioExtension,
  lastPathSegment,
  libraryAudioFileName,
  slugAudioFileName,
} from "./audio-file-names";

describe("audio file names", () => {
  it.each([
    ["recordings/u1/abc.m4a", "m4a"],
    ["recordings/u1/abc.wav", "wav"],
    ["recordings/u1/abc", "m4a"],
    ["recordings/u1/abc.", "m4a"],
    // A "." in a folder name must not reach the file name as "b/c".
    ["a.b/c", "m4a"],
    ["a.b\\c", "m4a"],
    ["x/clip.tar.gz", "gz"],
    ["x/clip.verylongext", "m4a"],
    ["x/clip.m 4a", "m4a"],
    ["x/clip.mp3?sig=1", "m4a"],
    ["", "m4a"],
    [null, "m4a"],
  ])("the extension of %j is %s", (path, extension) => {
    expect(audioExtension(path)).toBe(extension);
  });

  it.each([
    [
      "Team sync: Q3 (final)",
      "r/a.m4a",
      "Team-sync-Q3-final-audio.m4a",
      "team-sync-q3-final-audio.m4a",
    ],
    ["Call", "recordings/u1/abc.wav", "Call-audio.wav", "call-audio.wav"],
    ["Call", "a.b/c", "Call-audio.m4a", "call-audio.m4a"],
    ["", "r/a.m4a", "recording-audio.m4a", "recording-audio.m4a"],
    ["!!!", "r/a.m4a", "recording-audio.m4a", "recording-export-audio.m4a"],
    ["Réunion  d'équipe", "r/a.ogg", "Réunion-déquipe-audio.ogg", "r-union-d-quipe-audio.ogg"],
  ])("%j at %j saves as %s (library) and %s (slug)", (title, path, library, slug) => {
    expect(libraryAudioFileName(title, path)).toBe(library);
    expect(slugAudioFileName(title, path)).toBe(slug);
  });

  it.each([
    ["/home/ann/Downloads/x.zip", "x.zip"],
    ["C:\\Users\\ann\\x.zip", "x.zip"],
    ["/home/ann/", "fallback.zip"],
  ])("the last segment of %j is %s", (path, name) => {
    expect(lastPathSegment(path, "fallback.zip")).toBe(name);
  });
});
