// The actions list's rows: cards built from the server's items, their search, day groups,
// copy texts and mail links.
import { formatIsoDate, parseServerDate } from "../../../shared/lib/server-date";
import type { ActionItem, ActionItemHierarchy, ActionPayload } from "../api/action-item-types";

export type ActionKind = "draft_email" | "send_message" | "create_reminder";

export interface ActionCard {
  id: string;
  type: ActionKind;
  payload: ActionPayload | null;
  title: string;
  preview?: string;
  dueDate?: string;
  priority?: string;
  createdAt?: string;
  recordedAt?: string;
  recordingId?: string;
  meetingTitle?: string;
  metadata: Record<string, unknown> | null;
  raw: ActionItem;
}

export const ACTION_TYPE_LABELS: Record<ActionKind, string> = {
  draft_email: "Email",
  send_message: "Message",
  create_reminder: "Reminder",
};

export function normalizeKind(kind: string | null | undefined): ActionKind {
  const text = kind?.trim().toLowerCase() ?? "";
  if (["draft_email", "draft-email", "email"].includes(text)) return "draft_email";
  if (["send_message", "send-message", "message"].includes(text)) return "send_message";
  return "create_reminder";
}

function clean(text: unknown): string {
  if (typeof text !== "string") return "";
  return text
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "")
    .join("\n")
    .trim();
}

const firstOf = (candidates: unknown[]) =>
  candidates.map(clean).find((text) => text !== "") ?? undefined;

function previewOf(
  item: ActionItem,
  type: ActionKind,
  payload: ActionPayload | null,
  title: string,
) {
  const email = payload?.email;
  const message = payload?.message;
  const wanted =
    type !== "create_reminder" || Boolean(email?.body || email?.subject || message?.body);
  if (!wanted) return undefined;
  const context = item.metadata?.context;
  const preview =
    type === "draft_email"
      ? firstOf([email?.body, email?.subject, context, item.description])
      : firstOf([message?.body, email?.body, email?.subject, context, item.description]);
  return preview && preview.toLowerCase() !== title.trim().toLowerCase() ? preview : undefined;
}

export function buildCard(
  item: ActionItem,
  meetingTitles: ReadonlyMap<string, string>,
): ActionCard {
  const metadata = item.metadata && typeof item.metadata === "object" ? item.metadata : null;
  const payload = metadata?.payload ?? null;
  const type = normalizeKind(metadata?.type ?? item.actionType);
  const title = metadata?.label || payload?.reminder?.title || item.title || "Untitled action";
  const meeting = item.recordingId ? meetingTitles.get(item.recordingId)?.trim() : undefined;
  return {
    id: item.id ?? "",
    type,
    payload,
    title,
    preview: previewOf(item, type, payload, title),
    dueDate: item.dueDate ?? payload?.reminder?.dueDateTime ?? undefined,
    priority: metadata?.priority ?? item.priority,
    createdAt: item.createdAt,
    recordedAt: item.recordedAt,
    recordingId: item.recordingId,
    meetingTitle: item.recordingId ? meeting || "Untitled meeting" : undefined,
    metadata: metadata as Record<string, unknown> | null,
    raw: item,
  };
}

export function buildCards(
  hierarchy: ActionItemHierarchy | undefined,
  meetingTitles: ReadonlyMap<string, string>,
): ActionCard[] {
  return (hierarchy?.data ?? []).flatMap((group) =>
    Array.isArray(group.subtasks)
      ? group.subtasks.map((item) => buildCard(item, meetingTitles))
      : [],
  );
}

const dateOf = (card: ActionCard) => card.createdAt ?? card.recordedAt ?? card.dueDate;

export function sortTime(card: ActionCard): number {
  const time = parseServerDate(dateOf(card) ?? null)?.getTime();
  return time === undefined || Number.isNaN(time) ? 0 : time;
}

export function inDateRange(card: ActionCard, range: { start?: string; end?: string }): boolean {
  if (!range.start && !range.end) return true;
  const when = parseServerDate(dateOf(card) ?? null)?.getTime();
  if (when === undefined || Number.isNaN(when)) return false;
  const start = range.start ? parseServerDate(range.start)?.getTime() : undefined;
  const end = range.end ? parseServerDate(range.end)?.getTime() : undefined;
  return !(start !== undefined && when < start) && !(end !== undefined && when > end);
}

const listText = (value: string | string[] | undefined) =>
  Array.isArray(value) ? value.join(" ") : value;

/** `search` is already trimmed and in lower case. */
export function matchesSearch(card: ActionCard, search: string): boolean {
  if (!search) return true;
  const email = card.payload?.email;
  const text = [
    card.title,
    card.preview,
    email?.subject,
    listText(email?.to),
    card.payload?.message?.to,
    listText(email?.cc),
  ]
    .filter((part) => part)
    .join(" ")
    .toLowerCase();
  return text.includes(search);
}

export interface DayGroup {
  key: string;
  cards: ActionCard[];
}

export function groupByDay(cards: ActionCard[], now = new Date()): DayGroup[] {
  const groups = new Map<string, ActionCard[]>();
  for (const card of cards) {
    const key = formatIsoDate(dateOf(card) ?? now) || formatIsoDate(now);
    groups.set(key, [...(groups.get(key) ?? []), card]);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => (a < b ? 1 : a > b ? -1 : 0))
    .map(([key, list]) => ({ key, cards: [...list].sort((x, y) => sortTime(y) - sortTime(x)) }));
}

const WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

/** "Today, Mar 4" or "Friday, Feb 27" for a "YYYY-MM-DD" key, read as that calendar date. */
export function dayHeader(key: string, now = new Date()): string {
  const [year, month, day] = key.split("-").map(Number);
  const date = new Date(year!, month! - 1, day!);
  const lead = key === formatIsoDate(now) ? "Today" : WEEKDAYS[date.getDay()];
  return `${lead}, ${MONTHS[date.getMonth()]} ${date.getDate()}`;
}

/** The kind shown by a row's icon: the payload's own parts win over the declared kind. */
export function iconKind(card: ActionCard): ActionKind {
  const email = card.payload?.email;
  if (email && (email.to || email.cc || email.subject || email.body)) return "draft_email";
  if (card.payload?.message?.body || card.payload?.message?.to) return "send_message";
  return card.type;
}

// Mail programs read the query as a URI, where "+" is a plus sign: blanks go as %20.
export function mailLink(email: NonNullable<ActionPayload["email"]>): string {
  const to = listText(email.to);
  const query = (["cc", "subject", "body"] as const)
    .map((field) => [field, field === "cc" ? listText(email.cc) : email[field]] as const)
    .filter(([, value]) => value)
    .map(([field, value]) => `${field}=${encodeURIComponent(value!)}`)
    .join("&");
  return `mailto:${to ? encodeURIComponent(to) : ""}?${query}`;
}

export function emailCopyText(email: NonNullable<ActionPayload["email"]>): string {
  const to = listText(email.to);
  return [to && `To: ${to}`, email.subject && `Subject: ${email.subject}`, email.body]
    .filter((line) => line)
    .join("\n");
}

/** What the row menu's "Copy" puts on the clipboard. */
export function menuCopyText(card: ActionCard): string {
  const email = card.payload?.email;
  if (card.type === "draft_email" && email?.body) return emailCopyText(email);
  if (card.type === "send_message" && card.payload?.message?.body) return card.payload.message.body;
  return card.title;
}

function readDue(text: string): Date | null {
  const local = text.includes("T") && !text.includes("Z") && !text.includes("+");
  const date = local ? new Date(text) : parseServerDate(text);
  return date && !Number.isNaN(date.getTime()) ? date : null;
}

export function formatDueDate(text: string | null | undefined, now = new Date()): string {
  if (!text) return "";
  const date = readDue(text);
  if (!date) return "";
  const day = `${MONTHS[date.getMonth()]} ${date.getDate()}${date.getFullYear() === now.getFullYear() ? "" : `, ${date.getFullYear()}`}`;
  if (!text.includes("T")) return day;
  const hours = date.getHours();
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${day} at ${hours % 12 || 12}:${minutes} ${hours < 12 ? "AM" : "PM"}`;
}

/** The picker's local "YYYY-MM-DDTHH:mm" of a due text; one that does not parse passes unchanged. */
export function toPickerValue(text: string | null | undefined): string {
  if (!text) return "";
  const date = readDue(text);
  if (!date) return text;
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** The review panel sits beside the list only when the list keeps 680 px and the panel 320. */
export const panelFitsBeside = (width: number) => width - Math.min(width, 680) - 16 >= 320;
