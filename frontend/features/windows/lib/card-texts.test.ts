import { describe, expect, it } from "vitest";
import { autoRecordSubline, promptTexts } from "./card-texts";

const content = { title: "", message: "", actionLabel: "Record", appName: "", bundleId: "" };

describe("the cards' texts", () => {
  it.each([
    [{ bundleId: "zoom", message: "Zoom" }, "Meeting detected", "Zoom"],
    [{ bundleId: "google_meet", message: "Standup" }, "Meeting detected", "Google Meet"],
    [{ bundleId: "com.example.app", appName: "Example" }, "Conversation detected", "Example"],
    [
      { bundleId: "com.example.app", message: "Call", appName: "X" },
      "Conversation detected",
      "Call",
    ],
    [{ title: "Join?", bundleId: "teams" }, "Join?", "Microsoft Teams"],
    // A key inherited by every object is no platform.
    [{ bundleId: "constructor", appName: "App" }, "Conversation detected", "App"],
  ])("prompt %o reads %s / %s", (change, headline, subline) => {
    expect(promptTexts({ ...content, ...change })).toEqual({ headline, subline });
  });

  it.each([
    ["zoom", "", "Zoom"],
    ["", "", "Meeting"],
    ["google_meet", "Google Meet", "Google Meet"],
    ["unknown", "", "Meeting"],
  ])("notice for %s / %s reads %s", (platform, name, expected) => {
    expect(autoRecordSubline(platform, name)).toBe(expected);
  });
});
