// What an answer rests on, gathered from its tool data: the recordings and tasks its searches
// found and the web pages it read. Every address is checked before it is kept: only http(s).
import type { AskMessage, AskToolInvocation } from "../types";
import { actionItemParts, dateRangeText, latestInvocation } from "./progress-label";

export interface SourceRecording {
  recordingId: string;
  title: string;
  snippet: string;
  date: string;
  relevanceScore: number;
}
export interface SourceActionItem {
  id: string;
  title: string;
  recordingId?: string;
  recordingTitle?: string;
  recordingDate?: string;
}
export interface WebSource {
  url: string;
  host: string;
  title?: string;
  snippet?: string;
  sourceTool?: string;
}
export interface AnswerSources {
  id: string;
  recordings: SourceRecording[];
  actionItems: SourceActionItem[];
  webSources: WebSource[];
  queries: { meetings?: string; actionItems?: string };
  webQueries: Record<string, string>;
}

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown) => (typeof value === "string" ? value : undefined);
const firstText = (...values: unknown[]) => values.map(text).find((v) => v !== undefined);

function walk(value: unknown, visit: (entry: Loose) => void) {
  if (Array.isArray(value)) value.forEach((entry) => walk(entry, visit));
  else if (isObject(value)) visit(value);
}

function toolValues(message: AskMessage): { value: unknown; tool?: string }[] {
  const invocations = message.toolResults?.invocations ?? [];
  return [
    ...invocations.map((invocation) => ({ value: invocation.result, tool: invocation.toolName })),
    ...(message.toolResults?.results ?? []).map((value) => ({
      value,
      tool: isObject(value) ? text(value.source) : undefined,
    })),
  ];
}

function gatherRecordings(message: AskMessage): SourceRecording[] {
  const found = new Map<string, SourceRecording>();
  const visit = (entry: Loose) => {
    if (Array.isArray(entry.recordings)) return walk(entry.recordings, visit);
    if (text(entry.actionItemId) !== undefined || text(entry.actionItemTitle) !== undefined) return;
    const id = firstText(entry.recordingId, entry.recording_id);
    const title = firstText(entry.recordingTitle, entry.title, entry.recording_title);
    if (!id || title === undefined || found.has(id)) return;
    const transcript = text(entry.transcript);
    found.set(id, {
      recordingId: id,
      title,
      date: firstText(entry.recordingDate, entry.date, entry.recording_at) ?? "",
      snippet:
        firstText(entry.meetingSection, entry.contentSnippet) ?? transcript?.slice(0, 240) ?? "",
      relevanceScore: typeof entry.relevanceScore === "number" ? entry.relevanceScore : 0,
    });
  };
  toolValues(message).forEach(({ value }) => walk(value, visit));
  if (found.size > 0) return [...found.values()];
  return (message.sourceRecordings ?? []).map((r) => ({
    recordingId: r.recordingId,
    title: r.title,
    snippet: r.snippet,
    date: r.date,
    relevanceScore: r.relevanceScore,
  }));
}

function gatherActionItems(message: AskMessage): SourceActionItem[] {
  const found = new Map<string, SourceActionItem>();
  const visit = (entry: Loose) => {
    if (Array.isArray(entry.actionItems)) return walk(entry.actionItems, visit);
    const title = firstText(entry.actionItemTitle, entry.title);
    if (title === undefined) return;
    const recordingId = text(entry.recordingId);
    const id = text(entry.actionItemId) ?? `${title}-${recordingId ?? "unknown"}`;
    if (found.has(id)) return;
    found.set(id, {
      id,
      title,
      recordingId,
      recordingTitle: text(entry.recordingTitle),
      recordingDate: text(entry.recordingDate),
    });
  };
  toolValues(message).forEach(({ value }) => walk(value, visit));
  return [...found.values()];
}

const URL_IN_TEXT = /https?:\/\/[^\s)]+/g;

/** An http(s) address with its trailing punctuation removed, or null. */
export function cleanWebAddress(raw: string): URL | null {
  const trimmed = raw.trim().replace(/[)\],.]+$/, "");
  try {
    const url = new URL(trimmed);
    return url.protocol === "http:" || url.protocol === "https:" ? url : null;
  } catch {
    return null;
  }
}

function firstLines(body: string, count: number): string {
  return body
    .split("\n")
    .map((line) => line.trim())
    .filter(Boolean)
    .slice(0, count)
    .join(" ");
}

function pagesInContext(context: string): Omit<WebSource, "host" | "sourceTool">[] {
  const pages: Omit<WebSource, "host" | "sourceTool">[] = [];
  const prose = context.replace(/```[\s\S]*?```/g, " ").replace(/`[^`\n]*`/g, " ");
  for (const match of prose.match(URL_IN_TEXT) ?? []) pages.push({ url: match });
  try {
    const parsed = JSON.parse(context) as unknown;
    if (isObject(parsed) && Array.isArray(parsed.results)) {
      for (const entry of parsed.results) {
        if (!isObject(entry) || !text(entry.url)) continue;
        pages.push({
          url: text(entry.url)!,
          title: text(entry.title),
          snippet: text(entry.text) ? firstLines(text(entry.text)!, 4) : undefined,
        });
      }
    }
  } catch {
    // Plain text: the blocks below and the bare addresses above are all there is.
  }
  const blocks =
    /^Title:(.*)\n(?:Author:.*\n)?(?:Published Date:.*\n)?URL:(.*)\nText:([\s\S]*?)(?=^Title:|^URL:|$(?![\s\S]))/gm;
  for (const block of context.matchAll(blocks)) {
    pages.push({ url: block[2]!.trim(), title: block[1]!.trim(), snippet: block[3]!.trim() });
  }
  return pages;
}

function gatherWebSources(message: AskMessage): WebSource[] {
  const pages = new Map<string, WebSource>();
  const add = (page: Omit<WebSource, "host">) => {
    const url = cleanWebAddress(page.url);
    if (!url) return;
    const key = url.href;
    const known = pages.get(key);
    if (known) {
      known.title ??= page.title;
      known.snippet ??= page.snippet;
      known.sourceTool ??= page.sourceTool;
      return;
    }
    pages.set(key, { ...page, url: url.href, host: url.hostname });
  };
  const read = (value: unknown, tool: string | undefined) => {
    if (!isObject(value)) return;
    const query = text(value.query);
    if (query?.startsWith("http")) add({ url: query, sourceTool: tool });
    const context = text(value.context);
    if (context) pagesInContext(context).forEach((page) => add({ ...page, sourceTool: tool }));
    if (Array.isArray(value.results)) {
      for (const entry of value.results) {
        if (isObject(entry) && text(entry.url))
          add({
            url: text(entry.url)!,
            title: text(entry.title),
            snippet: text(entry.snippet),
            sourceTool: tool,
          });
      }
    }
  };
  toolValues(message).forEach(({ value, tool }) => read(value, tool));
  return [...pages.values()];
}

const SEARCH_TOOLS = ["search_conversations", "search_conversations_timerange"];
const TASK_TOOLS = ["search_actionitems", "search_action_items"];

function queryLabels(invocations: AskToolInvocation[]) {
  const meetings = latestInvocation(invocations.filter((i) => SEARCH_TOOLS.includes(i.toolName)));
  const tasks = latestInvocation(invocations.filter((i) => TASK_TOOLS.includes(i.toolName)));
  const meetingArgs = meetings?.arguments ?? {};
  const taskArgs = tasks?.arguments ?? {};
  const tags = Array.isArray(meetingArgs.tags)
    ? meetingArgs.tags.filter((t) => typeof t === "string")
    : [];
  const meetingLabel = meetings
    ? text(meetingArgs.query)?.trim() ||
      tags.join(", ") ||
      dateRangeText(meetingArgs.recordingDateAfter, meetingArgs.recordingDateBefore)
    : "";
  const taskLabel = tasks
    ? text(taskArgs.query)?.trim() || actionItemParts(taskArgs).join(", ")
    : "";
  const webQueries: Record<string, string> = {};
  for (const invocation of invocations) {
    const query = text(invocation.arguments?.query);
    if (invocation.toolName === "web_search" && query) webQueries[invocation.toolName] = query;
  }
  return {
    queries: {
      ...(meetingLabel ? { meetings: meetingLabel } : {}),
      ...(taskLabel ? { actionItems: taskLabel } : {}),
    },
    webQueries,
  };
}

export function answerSources(message: AskMessage, key: string): AnswerSources {
  return {
    id: key,
    recordings: gatherRecordings(message),
    actionItems: gatherActionItems(message),
    webSources: gatherWebSources(message),
    ...queryLabels(message.toolResults?.invocations ?? []),
  };
}

export const sourceCount = (sources: AnswerSources) =>
  sources.recordings.length + sources.actionItems.length + sources.webSources.length;
