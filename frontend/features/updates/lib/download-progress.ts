import type { DownloadEvent } from "@shell";

export interface DownloadProgress {
  /** 0 to 100. */
  percent: number;
  downloaded: number;
  /** 0 when the server did not announce the size. */
  total: number;
}

/**
 * Turns the updater's download events into progress reports. Without an announced size there
 * is nothing to measure against, so nothing is reported until the download finishes.
 */
export function downloadProgressReporter(
  report: (progress: DownloadProgress) => void,
  log: (percent: number) => void = () => undefined,
): (event: DownloadEvent) => void {
  let total = 0;
  let downloaded = 0;
  let loggedQuarters = 0;
  return (event) => {
    switch (event.event) {
      case "Started":
        total = event.data.contentLength ?? 0;
        downloaded = 0;
        report({ percent: 0, downloaded: 0, total });
        break;
      case "Progress": {
        downloaded += event.data.chunkLength;
        if (total <= 0) break;
        const percent = Math.round((downloaded / total) * 100);
        report({ percent, downloaded, total });
        const quarters = Math.floor(percent / 25);
        if (quarters > loggedQuarters) {
          loggedQuarters = quarters;
          log(quarters * 25);
        }
        break;
      }
      case "Finished":
        report({ percent: 100, downloaded: total, total });
        break;
    }
  };
}
