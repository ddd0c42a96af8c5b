import { describe, expect, it } from "vitest";
import { dismissalMatches, gateMeetingReport, type GateInputs } from "./meeting-gate";
import type { DetectionPrompt } from "./meeting-types";

const NOW = 1_000_000;
const zoom = {
  platform: "zoom",
  platformDisplayName: "Zoom",
  title: "",
  url: "https://zoom.us/j/1",
  source: "app",
};
const zoomPrompt: DetectionPrompt = {
  kind: "meeting",
  declineKey: "meeting:zoom:https://zoom.us/j/1",
  muteKey: "zoom",
  appName: "Zoom",
  bundleId: "zoom",
};
const base: GateInputs = {
  report: zoom,
  autoRecord: false,
  status: "idle",
  showing: null,
  now: NOW,
  lastStoppedAt: 0,
  declined: new Set(),
  mutedApps: new Set(),
};

describe("which meeting reports become prompts", () => {
  it.each<[string, Partial<GateInputs>, { closeShowing: boolean; prompted: boolean }]>([
    ["a first report while idle", {}, { closeShowing: false, prompted: true }],
    ["after a stopped recording", { status: "stopped" }, { closeShowing: false, prompted: true }],
    ["3 s after a stop", { lastStoppedAt: NOW - 3000 }, { closeShowing: false, prompted: false }],
    ["6 s after a stop", { lastStoppedAt: NOW - 6000 }, { closeShowing: false, prompted: true }],
    ["while recording", { status: "recording" }, { closeShowing: false, prompted: false }],
    ["while paused", { status: "paused" }, { closeShowing: false, prompted: false }],
    ["with automatic recording on", { autoRecord: true }, { closeShowing: false, prompted: false }],
    [
      "a declined meeting",
      { declined: new Set([zoomPrompt.declineKey]) },
      { closeShowing: false, prompted: false },
    ],
    [
      "a muted platform",
      { mutedApps: new Set(["zoom"]) },
      { closeShowing: false, prompted: false },
    ],
    [
      "the meeting already prompted",
      { showing: zoomPrompt },
      { closeShowing: false, prompted: false },
    ],
    [
      "another url of a prompted platform",
      { showing: zoomPrompt, report: { ...zoom, url: "https://zoom.us/j/2" } },
      { closeShowing: true, prompted: true },
    ],
    [
      "another meeting while declined ones wait",
      { showing: zoomPrompt, report: { ...zoom, url: "x" }, declined: new Set(["meeting:zoom:x"]) },
      { closeShowing: true, prompted: false },
    ],
  ])("%s", (_, change, expected) => {
    const decision = gateMeetingReport({ ...base, ...change });
    expect({ closeShowing: decision.closeShowing, prompted: decision.prompt !== null }).toEqual(
      expected,
    );
  });

  it("names the prompt by the title, else the platform, and keys it without a url", () => {
    expect(
      gateMeetingReport({ ...base, report: { ...zoom, title: "Standup", url: "" } }).prompt,
    ).toEqual({ ...zoomPrompt, appName: "Standup", declineKey: "meeting:zoom:" });
    expect(gateMeetingReport(base).prompt).toEqual(zoomPrompt);
  });
});

describe("which dismissals count", () => {
  it.each([
    ["the prompt's own answer", zoomPrompt, { appName: "Zoom", bundleId: "zoom" }, true],
    ["the hidden window's countdown", zoomPrompt, { appName: "", bundleId: "" }, false],
    ["an answer to an older prompt", zoomPrompt, { appName: "Teams", bundleId: "teams" }, false],
    ["any answer with no prompt showing", null, { appName: "Zoom", bundleId: "zoom" }, false],
    ["a payload missing its names", zoomPrompt, null, false],
  ])("%s", (_, prompt, answer, counts) => {
    expect(dismissalMatches(prompt, answer)).toBe(counts);
  });
});
