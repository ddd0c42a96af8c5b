import type { TabContentState } from "../../../shared/recording-content";
import type { SummaryBlock } from "./summary-blocks";

export type SummaryView =
  | { kind: "waiting" }
  | { kind: "error" }
  | { kind: "empty" }
  | { kind: "editor"; text: string }
  | { kind: "markdown"; text: string }
  | { kind: "blocks" };

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The summary's own text: itself, else its markdown, else its content. */
export function summaryText(summary: unknown): string {
  if (typeof summary === "string") return summary;
  if (isObject(summary)) {
    if (typeof summary.markdown === "string") return summary.markdown;
    if (typeof summary.content === "string") return summary.content;
  }
  return "";
}

export function chooseSummaryView(input: {
  summaryContent: unknown;
  summaryBlocks: SummaryBlock[];
  generationState: TabContentState;
  isGlobalProcessing: boolean;
  canEdit: boolean;
}): SummaryView {
  const { summaryContent: summary, generationState: state } = input;
  if (summary === null || summary === undefined) {
    if (input.isGlobalProcessing || state === "processing") return { kind: "waiting" };
    return state === "error" ? { kind: "error" } : { kind: "empty" };
  }
  if (state === "error") return { kind: "error" };
  const text = summaryText(summary);
  if (input.canEdit && text.trim() !== "") return { kind: "editor", text };
  if (isObject(summary)) {
    for (const key of ["markdown", "content"]) {
      const value = summary[key];
      if (typeof value === "string")
        return value.trim() === "" ? { kind: "empty" } : { kind: "markdown", text: value };
    }
    return input.summaryBlocks.length > 0 ? { kind: "blocks" } : { kind: "empty" };
  }
  if (typeof summary === "string")
    return summary.trim() === "" ? { kind: "empty" } : { kind: "markdown", text: summary };
  return { kind: "empty" };
}

export interface SummarySettings {
  themeId?: string | null;
  theme_id?: string | null;
  templateName?: string | null;
  themeName?: string | null;
}

/** The template a summary was written with, as its chip names it. */
export function templateNameOf(
  settings: SummarySettings | null | undefined,
  themes: { themeId: string; title: string }[] = [],
): string | undefined {
  if (!settings) return undefined;
  if (settings.templateName) return settings.templateName;
  if (settings.themeName) return settings.themeName;
  const id = settings.themeId ?? settings.theme_id ?? undefined;
  if (!id) return undefined;
  if (id === "auto_detect") return "Auto";
  return themes.find((theme) => theme.themeId === id)?.title ?? id;
}
