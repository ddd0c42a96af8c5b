import type { DownloadEvent } from "@shell";
import { describe, expect, it } from "vitest";
import { downloadProgressReporter, type DownloadProgress } from "./download-progress";

const started = (contentLength?: number): DownloadEvent => ({
  event: "Started",
  data: contentLength === undefined ? {} : { contentLength },
});
const chunk = (chunkLength: number): DownloadEvent => ({
  event: "Progress",
  data: { chunkLength },
});
const finished: DownloadEvent = { event: "Finished" };

describe("downloadProgressReporter", () => {
  it.each<[string, DownloadEvent[], DownloadProgress[], number[]]>([
    [
      "known size: rounded percent per chunk, logged at each quarter",
      [started(1000), chunk(250), chunk(333), chunk(417), finished],
      [
        { percent: 0, downloaded: 0, total: 1000 },
        { percent: 25, downloaded: 250, total: 1000 },
        { percent: 58, downloaded: 583, total: 1000 },
        { percent: 100, downloaded: 1000, total: 1000 },
        { percent: 100, downloaded: 1000, total: 1000 },
      ],
      [25, 50, 100],
    ],
    [
      "unknown size: nothing between the start and the end",
      [started(), chunk(4096), chunk(4096), finished],
      [
        { percent: 0, downloaded: 0, total: 0 },
        { percent: 100, downloaded: 0, total: 0 },
      ],
      [],
    ],
    [
      "a size of 0 counts as unknown",
      [started(0), chunk(10), finished],
      [
        { percent: 0, downloaded: 0, total: 0 },
        { percent: 100, downloaded: 0, total: 0 },
      ],
      [],
    ],
    [
      "half a percent rounds up",
      [started(200), chunk(1)],
      [
        { percent: 0, downloaded: 0, total: 200 },
        { percent: 1, downloaded: 1, total: 200 },
      ],
      [],
    ],
  ])("%s", (_case, events, reports, logged) => {
    const seen: DownloadProgress[] = [];
    const logs: number[] = [];
    const onEvent = downloadProgressReporter(
      (progress) => seen.push(progress),
      (percent) => logs.push(percent),
    );
    events.forEach(onEvent);
    expect(seen).toEqual(reports);
    expect(logs).toEqual(logged);
  });
});
