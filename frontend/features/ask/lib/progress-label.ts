// The label an answer shows while it has no text yet: what the server's tools are doing.
import type { AskToolInvocation } from "../types";

export const FIRST_PHRASES = [
  "Looking this up...",
  "Jogging your memory...",
  "Recalling the details...",
  "On it...",
];
export const LATER_PHRASES = [
  "Just a sec...",
  "One moment...",
  "Thinking...",
  "Working on that...",
];
export const LATER_PHRASE_AFTER_MS = 3_500;

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");
const parses = (value: unknown) => text(value) !== "" && !Number.isNaN(Date.parse(text(value)));
const quoted = (value: string) => `"${value}"`;

function shortDate(value: string, locale?: string): string {
  return new Date(value).toLocaleDateString(locale, {
    month: "short",
    day: "numeric",
    year: "numeric",
  });
}

/** "from A to B", "since A" or "before B", after an optional prefix; "" when neither parses. */
export function dateRangeText(start: unknown, end: unknown, prefix = "", locale?: string): string {
  const from = parses(start) ? shortDate(text(start), locale) : null;
  const to = parses(end) ? shortDate(text(end), locale) : null;
  const range =
    from && to ? `from ${from} to ${to}` : from ? `since ${from}` : to ? `before ${to}` : "";
  return range && prefix ? `${prefix} ${range}` : range;
}

function tagsText(tags: unknown): string {
  return Array.isArray(tags) ? tags.map(text).filter(Boolean).map(quoted).join(", ") : "";
}

/** The invocation with the latest parsable start time, else the last one. */
export function latestInvocation(invocations: AskToolInvocation[]): AskToolInvocation | undefined {
  let best: AskToolInvocation | undefined;
  for (const invocation of invocations) {
    if (!parses(invocation.startTime)) continue;
    if (!best || Date.parse(invocation.startTime!) >= Date.parse(best.startTime!))
      best = invocation;
  }
  return best ?? invocations.at(-1);
}

export function actionItemParts(args: Record<string, unknown>, locale?: string): string[] {
  return [
    text(args.status) && `status ${text(args.status)}`,
    text(args.priority) && `priority ${text(args.priority)}`,
    text(args.category) && `category ${text(args.category)}`,
    dateRangeText(args.dueAfter, args.dueBefore, "due", locale),
    dateRangeText(args.recordingDateFrom, args.recordingDateTo, "recording", locale),
  ].filter(Boolean);
}

export function invocationLabel(invocation: AskToolInvocation, locale?: string): string {
  const args = invocation.arguments ?? {};
  const q = text(args.query);
  const tags = tagsText(args.tags);
  const range = dateRangeText(args.recordingDateAfter, args.recordingDateBefore, "", locale);
  switch (invocation.toolName) {
    case "search_conversations":
      if (q) return `Searching conversations for ${quoted(q)}`;
      if (tags) return `Searching conversations tagged ${tags}`;
      if (range) return `Searching conversations ${range}`;
      return "Searching conversations";
    case "search_conversations_timerange":
      if (range && tags) return `Searching full conversations ${range} tagged ${tags}`;
      if (range) return `Searching full conversations ${range}`;
      if (tags) return `Searching full conversations tagged ${tags}`;
      return "Searching full conversations by time range";
    case "search_actionitems":
    case "search_action_items": {
      if (q) return `Searching action items for ${quoted(q)}`;
      const parts = actionItemParts(args, locale);
      return parts.length > 0
        ? `Searching action items by ${parts.join(", ")}`
        : "Searching action items";
    }
    case "get_conversation": {
      const result = Array.isArray(invocation.result) ? invocation.result : [];
      const titles = [
        ...new Set(
          result
            .map((r) => text((r as { recordingTitle?: unknown })?.recordingTitle))
            .filter(Boolean),
        ),
      ];
      if (titles.length > 0) {
        const more = titles.length > 2 ? ` + ${titles.length - 2} more` : "";
        return `Fetching ${titles.slice(0, 2).map(quoted).join(", ")}${more}`;
      }
      const ids = Array.isArray(args.recordingIds)
        ? args.recordingIds.map(text).filter(Boolean)
        : [];
      if (ids.length > 0)
        return `Fetching ${ids.length} ${ids.length > 1 ? "conversations" : "conversation"}`;
      return "Fetching conversation details";
    }
    case "web_search":
      return q ? `Searching the web for ${quoted(q)}` : "Searching the web";
    default:
      return "Looking this up...";
  }
}

export const pick = (phrases: string[], random = Math.random) =>
  phrases[Math.floor(random() * phrases.length)] ?? phrases[0]!;
