import type { OrgRecordingFilters } from "../../../shared/query/query-keys";

const KEYS = ["startDate", "endDate", "recordedBy", "tagIds", "tagMode"] as const;

/** The organisation filters an address holds; an unknown tag mode is no tag mode. */
export function readOrgFilters(params: URLSearchParams): OrgRecordingFilters {
  const filters: OrgRecordingFilters = {};
  for (const key of ["startDate", "endDate", "recordedBy"] as const) {
    const value = params.get(key);
    if (value) filters[key] = value;
  }
  const tagIds = (params.get("tagIds") ?? "").split(",").filter(Boolean);
  if (tagIds.length > 0) filters.tagIds = tagIds;
  const tagMode = params.get("tagMode");
  if (tagMode === "AND" || tagMode === "OR") filters.tagMode = tagMode;
  return filters;
}

/** The address's parameters with the filters' five rewritten and every other one kept. */
export function writeOrgFilters(
  params: URLSearchParams,
  filters: OrgRecordingFilters,
): URLSearchParams {
  const next = new URLSearchParams(params);
  for (const key of KEYS) next.delete(key);
  if (filters.startDate) next.set("startDate", filters.startDate);
  if (filters.endDate) next.set("endDate", filters.endDate);
  if (filters.recordedBy) next.set("recordedBy", filters.recordedBy);
  if (filters.tagIds && filters.tagIds.length > 0) next.set("tagIds", filters.tagIds.join(","));
  if (filters.tagMode) next.set("tagMode", filters.tagMode);
  return next;
}
