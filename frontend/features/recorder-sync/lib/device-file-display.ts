// What the sheet shows of a file: when it was recorded (from its name), its size and length.

function readName(devicePath: string): Date | null {
  const last = devicePath.split("/").pop() ?? "";
  const stem = last.replace(/^[A-Z]+/, "").replace(/\.[^.]*$/, "");
  let fields: string[];
  let year: number;
  if (stem.length >= 14) {
    fields = [
      stem.slice(0, 4),
      stem.slice(4, 6),
      stem.slice(6, 8),
      stem.slice(8, 10),
      stem.slice(10, 12),
      stem.slice(12, 14),
    ];
    year = Number(fields[0]);
  } else if (stem.length >= 12) {
    fields = [
      stem.slice(0, 2),
      stem.slice(2, 4),
      stem.slice(4, 6),
      stem.slice(6, 8),
      stem.slice(8, 10),
      stem.slice(10, 12),
    ];
    year = 2000 + Number(fields[0]);
  } else {
    return null;
  }
  if (!fields.every((field) => /^\d+$/.test(field))) return null;
  const [, month, day, hour, minute, second] = fields.map(Number) as [
    number,
    number,
    number,
    number,
    number,
    number,
  ];
  if (month < 1 || month > 12 || day < 1 || day > 31) return null;
  return new Date(Date.UTC(year, month - 1, day, hour, minute, second));
}

/** The recording time the file's name spells (UTC), or now when the name is unreadable. */
export function parseDeviceFileDate(devicePath: string, now: () => Date = () => new Date()): Date {
  return readName(devicePath) ?? now();
}

export function formatRecordingTime(date: Date, locale?: string): string {
  return date.toLocaleString(locale, {
    month: "short",
    day: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
}

const UNITS = ["B", "KB", "MB", "GB"];

export function formatFileSize(bytes: number): string {
  if (bytes <= 0) return "0 B";
  const power = Math.min(UNITS.length - 1, Math.floor(Math.log(bytes) / Math.log(1024)));
  const value = Math.round((bytes / 1024 ** power) * 100) / 100;
  return `${value} ${UNITS[power]}`;
}

/** The recorder writes 16,000 bytes a second. */
export function estimatedSeconds(bytes: number): number {
  return Math.floor(bytes / 16000);
}
