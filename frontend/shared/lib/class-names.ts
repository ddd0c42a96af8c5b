export type ClassValue =
  string | number | null | undefined | false | ClassValue[] | Record<string, unknown>;

/** Joins class names given as text, numbers, nested lists or objects of name → condition. */
export function classNames(...values: ClassValue[]): string {
  const names: string[] = [];
  const add = (value: ClassValue): void => {
    if (value === null || value === undefined || value === false || value === "") return;
    if (typeof value === "string" || typeof value === "number") {
      names.push(String(value));
    } else if (Array.isArray(value)) {
      value.forEach(add);
    } else {
      Object.entries(value).forEach(([name, on]) => on && names.push(name));
    }
  };
  values.forEach(add);
  return names.join(" ");
}
