// Edits the server has not taken yet, one store per user in local storage, so that neither a
// poll nor a restart can lose them. Each is cleared only by an answer to the very text it holds.

export const PENDING_EDITS_PREFIX = "murvel:pending-edits:";

export interface PendingSummaryEdit {
  recordingId: string;
  markdown: string;
}

export interface PendingRecordingFields {
  title?: string;
  /** Null clears the description. */
  description?: string | null;
}

export interface PendingEdits {
  /** By summarization id. */
  summaries: Record<string, PendingSummaryEdit>;
  /** By recording id. */
  recordings: Record<string, PendingRecordingFields>;
}

const empty = (): PendingEdits => ({ summaries: {}, recordings: {} });

const keyOf = (uid: string) => `${PENDING_EDITS_PREFIX}${uid}`;

function storage(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

export function readPendingEdits(uid: string): PendingEdits {
  try {
    const parsed = JSON.parse(storage()?.getItem(keyOf(uid)) ?? "null") as unknown;
    if (!isObject(parsed)) return empty();
    return {
      summaries: isObject(parsed.summaries) ? (parsed.summaries as PendingEdits["summaries"]) : {},
      recordings: isObject(parsed.recordings)
        ? (parsed.recordings as PendingEdits["recordings"])
        : {},
    };
  } catch {
    return empty();
  }
}

const listeners = new Set<() => void>();
let version = 0;

/** Changes of any user's store; the version moves with each. */
export function subscribePendingEdits(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const pendingEditsVersion = () => version;

function write(uid: string, edits: PendingEdits): void {
  const store = storage();
  const emptyNow =
    Object.keys(edits.summaries).length === 0 && Object.keys(edits.recordings).length === 0;
  if (emptyNow) store?.removeItem(keyOf(uid));
  else store?.setItem(keyOf(uid), JSON.stringify(edits));
  version += 1;
  listeners.forEach((listener) => listener());
}

function update(uid: string, change: (edits: PendingEdits) => void): void {
  const edits = readPendingEdits(uid);
  change(edits);
  write(uid, edits);
}

export function putPendingSummary(
  uid: string,
  summarizationId: string,
  edit: PendingSummaryEdit,
): void {
  update(uid, (edits) => {
    edits.summaries[summarizationId] = edit;
  });
}

/** Clears the edit only when it still holds `sent`: a newer text typed meanwhile stays. */
export function settlePendingSummary(uid: string, summarizationId: string, sent: string): void {
  update(uid, (edits) => {
    if (edits.summaries[summarizationId]?.markdown === sent)
      delete edits.summaries[summarizationId];
  });
}

export function putPendingRecordingFields(
  uid: string,
  recordingId: string,
  fields: PendingRecordingFields,
): void {
  update(uid, (edits) => {
    edits.recordings[recordingId] = { ...edits.recordings[recordingId], ...fields };
  });
}

export function settlePendingRecordingFields(
  uid: string,
  recordingId: string,
  sent: PendingRecordingFields,
): void {
  update(uid, (edits) => {
    const held = edits.recordings[recordingId];
    if (held && held.title === sent.title && held.description === sent.description) {
      delete edits.recordings[recordingId];
    }
  });
}

/** How many edits wait for the server: each summary and each recording's fields count once. */
export function countPendingEdits(uid: string): number {
  const edits = readPendingEdits(uid);
  return Object.keys(edits.summaries).length + Object.keys(edits.recordings).length;
}
