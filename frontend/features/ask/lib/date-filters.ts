import type { AskDateFilter, AskDateFilters } from "../types";

const DAY_MS = 86_400_000;
const WINDOW_MS: Partial<Record<AskDateFilter, number>> = {
  last_week: 7 * DAY_MS,
  last_month: 30 * DAY_MS,
  last_3_months: 90 * DAY_MS,
  last_year: 365 * DAY_MS,
};

/** The time window sent with a question; "all_time" sends none. */
export function dateFiltersFor(
  filter: AskDateFilter,
  now = new Date(),
): AskDateFilters | undefined {
  if (filter === "all_time") return undefined;
  const from =
    filter === "today"
      ? new Date(now.getFullYear(), now.getMonth(), now.getDate())
      : new Date(now.getTime() - (WINDOW_MS[filter] ?? 0));
  return { dateFrom: from.toISOString(), dateTo: now.toISOString() };
}
