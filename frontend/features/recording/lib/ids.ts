// Ids made while the page lives. Each family has one counter for all its makers, so two
// sources or two clients never hand out the same number.

let chunkCounter = 0;
let segmentCounter = 0;
let boxCounter = 0;
let interimCounter = 0;

export function nextChunkId(prefix: "mic" | "sys", now = Date.now()): string {
  return `${prefix}_${now}_${++chunkCounter}`;
}

export function nextSegmentId(now = Date.now()): string {
  return `seg_${now}_${++segmentCounter}`;
}

export function nextBoxId(now = Date.now()): string {
  return `box_${now}_${++boxCounter}`;
}

export function nextInterimId(now = Date.now()): string {
  return `interim_${now}_${++interimCounter}`;
}

/** "session_<unix ms>_<up to six base-36 characters>": also names the recording's files. */
export function newSessionId(now = Date.now()): string {
  const random = Math.random().toString(36).slice(2, 8) || "0";
  return `session_${now}_${random}`;
}
