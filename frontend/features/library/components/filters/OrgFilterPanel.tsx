import { useEffect, useRef, useState } from "react";
import { classNames } from "../../../../shared/lib/class-names";
import type { OrgRecordingFilters } from "../../../../shared/query/query-keys";
import type { RecordingTag } from "../../../../shared/types/recording";
import { fetchTags } from "../../api/tags";

/** A member as the organisation answer lists it; anything else in it is ignored. */
interface Member {
  userId?: string;
  displayName?: string | null;
  email?: string | null;
  profileImageUrl?: string | null;
}

export interface OrgFilterPanelProps {
  filters: OrgRecordingFilters;
  onChange(filters: OrgRecordingFilters): void;
  totalCount: number;
  members: unknown[];
}

type Open = "date" | "recorder" | "labels" | null;

const asMember = (value: unknown): Member | null =>
  value && typeof value === "object" ? (value as Member) : null;

function without<K extends keyof OrgRecordingFilters>(
  filters: OrgRecordingFilters,
  key: K,
): OrgRecordingFilters {
  const next = { ...filters };
  delete next[key];
  return next;
}

/** An organisation admin's server-side filters: a date range, a recorder and labels. */
export function OrgFilterPanel({ filters, onChange, totalCount, members }: OrgFilterPanelProps) {
  const [open, setOpen] = useState<Open>(null);
  const panel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const press = (event: MouseEvent) => {
      if (!panel.current?.contains(event.target as Node)) setOpen(null);
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [open]);

  const button = (which: Exclude<Open, null>, label: string, active: boolean) => (
    <button
      type="button"
      aria-expanded={open === which}
      className={classNames("rounded-full border px-3 py-1 text-xs", {
        "border-neutral-900 bg-neutral-900 text-white": active,
        "border-neutral-200 text-neutral-700 hover:bg-neutral-50": !active,
      })}
      onClick={() => setOpen(open === which ? null : which)}
    >
      {label}
    </button>
  );

  return (
    <div ref={panel} className="relative flex items-center gap-2" data-testid="org-filter-panel">
      <span className="text-xs font-medium text-neutral-500">{`Filters (${totalCount})`}</span>
      {button("date", "Date", Boolean(filters.startDate || filters.endDate))}
      {button("recorder", "Recorded By", Boolean(filters.recordedBy))}
      {button("labels", "Labels", Boolean(filters.tagIds?.length))}
      {open && (
        <div className="absolute top-full left-0 z-30 mt-2 w-72 rounded-xl border border-neutral-200 bg-white p-2 shadow-lg">
          {open === "date" && <DateRange filters={filters} onChange={onChange} />}
          {open === "recorder" && (
            <RecorderChoice filters={filters} onChange={onChange} members={members} />
          )}
          {open === "labels" && <LabelChoice filters={filters} onChange={onChange} />}
        </div>
      )}
    </div>
  );
}

type Part = Pick<OrgFilterPanelProps, "filters" | "onChange">;

function DateRange({ filters, onChange }: Part) {
  const bound = (key: "startDate" | "endDate", label: string) => (
    <label className="flex flex-col gap-1 text-xs text-neutral-600">
      {label}
      <input
        type="date"
        className="rounded border border-neutral-300 px-2 py-1 text-sm"
        value={filters[key] ?? ""}
        onChange={(event) =>
          onChange(
            event.target.value ? { ...filters, [key]: event.target.value } : without(filters, key),
          )
        }
      />
    </label>
  );
  return (
    <div className="flex flex-col gap-2">
      {bound("startDate", "Start date")}
      {bound("endDate", "End date")}
    </div>
  );
}

function RecorderChoice({ filters, onChange, members }: Part & { members: unknown[] }) {
  const list = members.map(asMember).filter((m): m is Member => Boolean(m?.userId));
  return (
    <ul className="flex max-h-64 flex-col overflow-y-auto text-sm">
      <li>
        <button
          type="button"
          aria-pressed={!filters.recordedBy}
          className="w-full rounded px-2 py-1 text-left hover:bg-neutral-50"
          onClick={() => onChange(without(filters, "recordedBy"))}
        >
          Any
        </button>
      </li>
      {list.length === 0 && <li className="px-2 py-1 text-neutral-500">No members found</li>}
      {list.map((member) => {
        const name = member.displayName || member.email || "Unknown";
        return (
          <li key={member.userId}>
            <button
              type="button"
              aria-pressed={filters.recordedBy === member.userId}
              className={classNames("flex w-full items-center gap-2 rounded px-2 py-1 text-left", {
                "bg-neutral-100": filters.recordedBy === member.userId,
                "hover:bg-neutral-50": filters.recordedBy !== member.userId,
              })}
              onClick={() => onChange({ ...filters, recordedBy: member.userId })}
            >
              {member.profileImageUrl ? (
                <img
                  src={member.profileImageUrl}
                  alt=""
                  referrerPolicy="no-referrer"
                  className="size-6 rounded-full"
                />
              ) : (
                <span className="flex size-6 items-center justify-center rounded-full bg-neutral-200 text-xs font-semibold">
                  {name.charAt(0).toUpperCase()}
                </span>
              )}
              <span className="flex min-w-0 flex-col">
                <span className="truncate">{member.displayName || member.email}</span>
                {member.displayName && member.email && (
                  <span className="truncate text-xs text-neutral-500">{member.email}</span>
                )}
              </span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}

function LabelChoice({ filters, onChange }: Part) {
  const [labels, setLabels] = useState<RecordingTag[] | null>(null);
  useEffect(() => {
    let live = true;
    fetchTags()
      .then((loaded) => live && setLabels(loaded))
      .catch(() => live && setLabels([]));
    return () => {
      live = false;
    };
  }, []);
  const chosen = filters.tagIds ?? [];
  const toggle = (id: string) => {
    const next = chosen.includes(id) ? chosen.filter((t) => t !== id) : [...chosen, id];
    onChange(next.length > 0 ? { ...filters, tagIds: next } : without(filters, "tagIds"));
  };
  const mode = filters.tagMode ?? "OR";
  return (
    <div className="flex flex-col gap-2 text-sm">
      <div role="radiogroup" aria-label="Tag mode" className="flex gap-1">
        {(
          [
            ["OR", "Any"],
            ["AND", "All"],
          ] as const
        ).map(([value, label]) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={mode === value}
            className={classNames("rounded px-2 py-0.5 text-xs", {
              "bg-neutral-900 text-white": mode === value,
              "bg-neutral-100": mode !== value,
            })}
            onClick={() => onChange({ ...filters, tagMode: value })}
          >
            {label}
          </button>
        ))}
      </div>
      {labels === null ? null : labels.length === 0 ? (
        <p className="text-neutral-500">No tags yet</p>
      ) : (
        <ul className="flex max-h-56 flex-col overflow-y-auto">
          {labels.map((label) => (
            <li key={label.id}>
              <label className="flex items-center gap-2 px-1 py-0.5">
                <input
                  type="checkbox"
                  checked={chosen.includes(label.id)}
                  onChange={() => toggle(label.id)}
                />
                {label.name}
              </label>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
