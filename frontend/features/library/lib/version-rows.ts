// The rows of the summary versions dialog: newest first, numbered from the oldest.

type Version = Record<string, unknown>;

export interface VersionRow {
  id: string;
  number: number;
  label: string;
  current: boolean;
  disabled: boolean;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const timeOf = (version: Version): string | undefined => {
  const value = version.updatedAt ?? version.createdAt;
  return typeof value === "string" && value !== "" ? value : undefined;
};

const millis = (version: Version) => {
  const at = Date.parse(timeOf(version) ?? "");
  return Number.isNaN(at) ? 0 : at;
};

function hasSummary(version: Version): boolean {
  const v2 = isObject(version.v2) ? version.v2 : undefined;
  const summary = v2?.summary ?? version.summary;
  return summary !== undefined && summary !== null && summary !== "";
}

const DATE_FORMAT = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  year: "numeric",
  hour: "numeric",
  minute: "2-digit",
  hour12: true,
});

function dateLabel(version: Version): string {
  const at = Date.parse(timeOf(version) ?? "");
  return Number.isNaN(at) ? "Unknown date" : DATE_FORMAT.format(new Date(at));
}

export function versionRows(
  summarizations: Record<string, Version> | null | undefined,
  currentId: string | null | undefined,
): VersionRow[] {
  const entries = Object.entries(summarizations ?? {}).filter(([, v]) => isObject(v));
  const newestFirst = entries.sort(([, a], [, b]) => millis(b) - millis(a));
  return newestFirst.map(([key, version], index) => {
    const id = typeof version.summarizationId === "string" ? version.summarizationId : key;
    const completed = String(version.processingStatus ?? "").toLowerCase() === "completed";
    const withSummary = hasSummary(version);
    return {
      id,
      number: newestFirst.length - index,
      label: !completed ? "Processing..." : withSummary ? dateLabel(version) : "No summary",
      current: id === currentId,
      disabled: !completed || !withSummary,
    };
  });
}
