// How a new recording is named: its id, its default title and the title of an imported file.

export function newId(): string {
  return crypto.randomUUID();
}

const MONTHS = [
  "Jan",
  "Feb",
  "Mar",
  "Apr",
  "May",
  "Jun",
  "Jul",
  "Aug",
  "Sept",
  "Oct",
  "Nov",
  "Dec",
];

function ordinalSuffix(day: number): string {
  if (day >= 11 && day <= 13) return "th";
  return { 1: "st", 2: "nd", 3: "rd" }[day % 10] ?? "th";
}

const twoDigits = (value: number) => String(value).padStart(2, "0");

/** "Conversation on Sept 1st at 09:05", in local time. */
export function defaultRecordingTitle(date: Date): string {
  const day = date.getDate();
  return `Conversation on ${MONTHS[date.getMonth()]} ${day}${ordinalSuffix(day)} at ${twoDigits(
    date.getHours(),
  )}:${twoDigits(date.getMinutes())}`;
}

/** "team_sync-notes.v2.m4a" → "Imported: Team Sync Notes V2". */
export function importedFileTitle(fileName: string): string {
  const withoutExtension = fileName.replace(/\.[^./]*$/, "");
  const words = withoutExtension
    .replace(/[_\-.]/g, " ")
    .replace(/\s+/g, " ")
    .trim()
    .split(" ")
    .filter((word) => word !== "")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(" ");
  const lower = words.toLowerCase();
  return lower.includes("imported") || lower.includes("recording") ? words : `Imported: ${words}`;
}
