import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PermissionPolling } from "./permission-polling";
import type { PermissionEntryStatus, PermissionState, PermissionStatus } from "./permission-types";

const answer = (status: PermissionState): PermissionStatus => ({
  status,
  can_request: status === "notdetermined",
  requires_settings: status === "denied" || status === "restricted",
});

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => vi.useRealTimers());

type Outcome = PermissionState | "fail" | "no device";

/** Runs one polling for 40 s; answers[i] is the i-th check's outcome, the last one repeats. */
async function runPolling(answers: Outcome[], initialStatus: PermissionEntryStatus | undefined) {
  const started = Date.now();
  const checkTimes: number[] = [];
  let stoppedAt: number | null = null;
  const check = vi.fn(() => {
    checkTimes.push(Date.now() - started);
    const next = answers[Math.min(checkTimes.length - 1, answers.length - 1)]!;
    if (next === "fail") return Promise.reject("probe failed");
    if (next === "no device") {
      return Promise.resolve({
        ...answer("notdetermined"),
        reason: "No input device available: x",
      });
    }
    return Promise.resolve(answer(next));
  });
  new PermissionPolling().start("microphone", check, {
    initialStatus,
    onStop: () => (stoppedAt = Date.now() - started),
  });
  await vi.advanceTimersByTimeAsync(40_000);
  return { checkTimes, stoppedAt };
}

const everyTwoSecondsUntil30s = Array.from({ length: 15 }, (_, i) => (i + 1) * 2000);

describe("polling stops", () => {
  it.each<[string, Outcome[], PermissionEntryStatus | undefined, number[], number]>([
    ["at the first grant", ["notdetermined", "granted"], "notdetermined", [2000, 4000], 4000],
    ["at a denial after a baseline that was not denied", ["denied"], "notdetermined", [2000], 2000],
    [
      "at a grant after a denied baseline",
      ["denied", "denied", "granted"],
      "denied",
      [2000, 4000, 6000],
      6000,
    ],
    [
      "not at a denial after a denied baseline, only at the time-out",
      ["denied"],
      "denied",
      everyTwoSecondsUntil30s,
      32000,
    ],
    ["not at a denial without a baseline", ["denied"], undefined, everyTwoSecondsUntil30s, 32000],
    [
      "at an answer that nothing can be tried",
      ["notdetermined", "no device"],
      "notdetermined",
      [2000, 4000],
      4000,
    ],
    ["not at restricted", ["restricted"], "notdetermined", everyTwoSecondsUntil30s, 32000],
    ["not at a failed check", ["fail"], "notdetermined", everyTwoSecondsUntil30s, 32000],
  ])("%s", async (_, answers, initialStatus, checkTimes, stoppedAt) => {
    expect(await runPolling(answers, initialStatus)).toEqual({ checkTimes, stoppedAt });
  });

  it("logs a failed check and keeps going", async () => {
    await runPolling(["fail", "granted"], "notdetermined");
    expect(console.error).toHaveBeenCalledWith("Poll error for microphone:", "probe failed");
  });
});

describe("one polling per type", () => {
  it("a new polling replaces the running one without its onStop, even when its check answers late", async () => {
    const polling = new PermissionPolling();
    let answerFirst: (status: PermissionStatus) => void = () => undefined;
    const firstStop = vi.fn();
    const secondStop = vi.fn();
    polling.start("microphone", () => new Promise((resolve) => (answerFirst = resolve)), {
      onStop: firstStop,
    });
    await vi.advanceTimersByTimeAsync(2000);

    const secondCheck = vi.fn(() => Promise.resolve(answer("notdetermined")));
    polling.start("microphone", secondCheck, {
      onStop: secondStop,
      initialStatus: "notdetermined",
    });
    answerFirst(answer("granted"));
    await vi.advanceTimersByTimeAsync(4000);
    expect(firstStop).not.toHaveBeenCalled();
    expect(secondStop).not.toHaveBeenCalled();
    expect(secondCheck).toHaveBeenCalledTimes(2);

    secondCheck.mockResolvedValue(answer("granted"));
    await vi.advanceTimersByTimeAsync(2000);
    expect(secondStop).toHaveBeenCalledOnce();
  });

  it("stopAll ends every polling without onStop and names the types", async () => {
    const polling = new PermissionPolling();
    const onStop = vi.fn();
    const check = vi.fn(() => Promise.resolve(answer("notdetermined")));
    polling.start("microphone", check, { onStop });
    polling.start("autostart", check, { onStop });
    expect(polling.stopAll()).toEqual(["microphone", "autostart"]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(check).not.toHaveBeenCalled();
    expect(onStop).not.toHaveBeenCalled();
    expect(polling.stopAll()).toEqual([]);
  });
});
