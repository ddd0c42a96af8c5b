import type { UserProfileVersion } from "../types";

const SOURCE_LABELS: Record<string, string> = {
  manual: "Manual edit",
  ai_generation: "Auto-generated",
  backfill: "Backfill",
  legacy: "Legacy",
};

export function profileVersionSourceLabel(source: string | null | undefined): string {
  return (source && SOURCE_LABELS[source]) || "Unknown source";
}

export function formatVersionDate(createdAt: string | null | undefined): string {
  const date = createdAt ? new Date(createdAt) : null;
  if (!date || Number.isNaN(date.getTime())) return "Unknown date";
  return date.toLocaleString("en-US", {
    month: "short",
    day: "numeric",
    year: "numeric",
    hour: "numeric",
    minute: "2-digit",
    hour12: true,
  });
}

export function newestFirst(versions: readonly UserProfileVersion[]): UserProfileVersion[] {
  return [...versions].sort((a, b) => b.version - a.version);
}

/** A failed request's text for a toast: the server's `message`, else its `error`, else `fallback`. */
export function serverMessage(failure: unknown, fallback: string): string {
  const data =
    typeof failure === "object" && failure !== null && "data" in failure
      ? (failure as { data: unknown }).data
      : null;
  if (typeof data === "object" && data !== null) {
    const { message, error } = data as Record<string, unknown>;
    if (typeof message === "string" && message.trim() !== "") return message;
    if (typeof error === "string" && error.trim() !== "") return error;
  }
  return fallback;
}
