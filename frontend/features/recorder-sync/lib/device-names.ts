// Names read from the drive become parts of paths we open and delete. A name carrying a
// separator, or one that is "." or "..", could lead outside the RECORD folder, so such a
// name is never used.
export function isSafeEntryName(name: string): boolean {
  return name !== "" && name !== "." && name !== ".." && !/[\\/\0]/.test(name);
}

/** The parts of a device path, or null when any part is unsafe. */
export function devicePathParts(devicePath: string): string[] | null {
  const parts = devicePath.split("/");
  return parts.every(isSafeEntryName) ? parts : null;
}
