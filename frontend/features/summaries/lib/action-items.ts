// Action items come as texts, lists or keyed objects with differently named fields; this is
// the one form the action tab and the exports read. Inputs are never changed.

export interface SummaryActionItem {
  id: string;
  title: string;
  actionType?: string;
  description?: string;
  preview?: string;
  owner?: string;
  dueDate?: string;
  status?: string;
  children: SummaryActionItem[];
}

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const textOrUndefined = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;

/** Lines trimmed, empty ones dropped; an empty result is no text. */
function cleanText(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const cleaned = value
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "")
    .join("\n")
    .trim();
  return cleaned === "" ? undefined : cleaned;
}

const TITLE_KEYS = ["title", "task", "summary", "text", "description", "notes", "nextStep"];
const PLAIN_KINDS = new Set(["create_reminder", "reminder", "task", "todo"]);
const MESSAGE_KINDS = new Set([
  "send_message",
  "send-message",
  "message",
  "draft_email",
  "draft-email",
  "email",
]);

function firstPresent(source: Json, keys: string[]): unknown {
  for (const key of keys) {
    if (source[key] !== undefined && source[key] !== null) return source[key];
  }
  return undefined;
}

function kindOf(raw: Json, payload: Json | undefined): string | undefined {
  const declared =
    typeof raw.type === "string"
      ? raw.type.toLowerCase()
      : typeof raw.actionType === "string"
        ? raw.actionType.toLowerCase()
        : undefined;
  const plain = declared === undefined || PLAIN_KINDS.has(declared);
  if (plain && isObject(payload?.email)) return "draft_email";
  if (plain && isObject(payload?.message)) return "send_message";
  return declared;
}

export function normalizeActionItem(raw: unknown, fallbackId: string): SummaryActionItem | null {
  if (typeof raw === "string") {
    const title = raw.trim();
    return title === "" ? null : { id: fallbackId, title, children: [] };
  }
  if (!isObject(raw)) return null;
  const title = firstPresent(raw, TITLE_KEYS);
  if (typeof title !== "string") return null;

  const nested = [
    raw.subtasks,
    raw.subitems,
    Array.isArray(raw.children) ? raw.children : undefined,
  ]
    .filter((value) => value !== undefined && value !== null)
    .flatMap((value) => (Array.isArray(value) ? value : [value]));
  const children = nested
    .map((child, k) => normalizeActionItem(child, `${fallbackId}-${k}`))
    .filter((child): child is SummaryActionItem => child !== null);

  const payload = isObject(raw.payload)
    ? raw.payload
    : isObject(raw.metadata) && isObject(raw.metadata.payload)
      ? raw.metadata.payload
      : undefined;
  const actionType = kindOf(raw, payload);
  const email = isObject(payload?.email) ? payload.email : undefined;
  const message = isObject(payload?.message) ? payload.message : undefined;
  const payloadPreview =
    cleanText(email?.body) ?? cleanText(message?.body) ?? cleanText(email?.subject);
  const messageLike =
    (actionType !== undefined && MESSAGE_KINDS.has(actionType)) || payloadPreview !== undefined;

  const description = textOrUndefined(raw.description) ?? textOrUndefined(raw.notes);
  let preview = messageLike
    ? (payloadPreview ?? cleanText(raw.context) ?? cleanText(description))
    : undefined;
  if (preview !== undefined && preview.trim().toLowerCase() === title.trim().toLowerCase()) {
    preview = undefined;
  }

  const item: SummaryActionItem = {
    id: typeof raw.id === "string" || typeof raw.id === "number" ? String(raw.id) : fallbackId,
    title,
    children,
  };
  if (actionType !== undefined) item.actionType = actionType;
  if (description !== undefined) item.description = description;
  if (preview !== undefined) item.preview = preview;
  const owner = textOrUndefined(raw.owner) ?? textOrUndefined(raw.assignee);
  if (owner !== undefined) item.owner = owner;
  const dueDate = textOrUndefined(raw.dueDate) ?? textOrUndefined(raw.deadline);
  if (dueDate !== undefined) item.dueDate = dueDate;
  if (typeof raw.status === "string") item.status = raw.status;
  return item;
}

function normalizeList(list: unknown[], prefix: string): SummaryActionItem[] {
  return list
    .map((raw, i) => normalizeActionItem(raw, `${prefix}-${i}`))
    .filter((item): item is SummaryActionItem => item !== null);
}

export function normalizeActionItems(value: unknown): SummaryActionItem[] {
  if (typeof value === "string") {
    return value
      .split(/\n+/)
      .map((line) => line.trim())
      .filter((line) => line !== "")
      .map((title, i) => ({ id: `text-${i}`, title, children: [] }));
  }
  if (Array.isArray(value)) return normalizeList(value, "array");
  if (!isObject(value)) return [];
  if (Array.isArray(value.actionItems)) return normalizeList(value.actionItems, "container");
  return normalizeList(Object.values(value).filter(isObject), "object");
}
