import type { SummaryLanguage } from "../../../shared/user-settings";

/**
 * A language as the generation dialog can offer it: a configured code or name in any letter
 * case, "English…" as "en"; anything else is "en" too, so an unknown value never silently
 * picks whatever language the server happens to list first.
 */
export function normalizeSummaryLanguage(
  value: string | null | undefined,
  languages: SummaryLanguage[],
): string {
  const text = (value ?? "").trim();
  if (text === "") return "en";
  const lower = text.toLowerCase();
  const byCode = languages.find((language) => language.code.toLowerCase() === lower);
  if (byCode) return byCode.code;
  const byName = languages.find((language) => language.name.toLowerCase() === lower);
  if (byName) return byName.code;
  return "en";
}
