/** "Mar 4, 2025": the deletion date as the trash rows show it. */
export function formatDeletedDate(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return "";
  return date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });
}

/** Whole seconds as minutes and two-digit seconds: 65 → "1:05". */
export function formatTrashDuration(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}
