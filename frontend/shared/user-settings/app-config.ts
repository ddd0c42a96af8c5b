// The summary configuration the server offers (models, themes, languages), with built-in
// defaults for whatever it leaves out or when it cannot be asked.
import { useQuery } from "@tanstack/react-query";
import { networkRequester } from "../api/requester";
import { appConfigQueryKeys } from "../query/query-keys";

export interface SummaryModel {
  modelId: string;
  title: string;
  description?: string;
  chipText?: string;
}

export interface SummaryTheme {
  themeId: string;
  title: string;
  description?: string;
}

export interface SummaryLanguage {
  code: string;
  name: string;
}

export interface SummaryConfig {
  version: string;
  models: SummaryModel[];
  themes: SummaryTheme[];
  languages: SummaryLanguage[];
}

export const DEFAULT_SUMMARY_CONFIG: SummaryConfig = {
  version: "1.0.0",
  models: [
    {
      modelId: "gemini3FlashPreview",
      title: "Gemini 3 Flash",
      description: "Fast and efficient AI model",
    },
  ],
  themes: [
    {
      themeId: "auto_detect",
      title: "Auto detect",
      description: "Adaptive structure · All scene detection",
    },
    {
      themeId: "meeting_note",
      title: "Meeting note",
      description: "Structured format · Action items",
    },
    { themeId: "call_note", title: "Call note", description: "Brief summary · Key points" },
    { themeId: "interview_note", title: "Interview note", description: "Q&A format · Insights" },
  ],
  languages: [{ code: "en", name: "English" }],
};

type Raw = Record<string, unknown>;
const text = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;
const rows = (value: unknown): Raw[] | undefined =>
  Array.isArray(value)
    ? value.filter((row): row is Raw => typeof row === "object" && row !== null)
    : undefined;

/** An empty list from the server stays empty: only a missing list takes the default. */
export function toSummaryConfig(raw: unknown): SummaryConfig {
  const data = (typeof raw === "object" && raw !== null ? raw : {}) as Raw;
  const models = rows(data.models)?.map((m) => ({
    modelId: text(m.model_id) ?? "",
    title: text(m.title) ?? "",
    description: text(m.description),
    chipText: text(m.chip_text),
  }));
  const themes = rows(data.themes)?.map((t) => ({
    themeId: text(t.theme_id) ?? "",
    title: text(t.title) ?? "",
    description: text(t.description),
  }));
  return {
    version: text(data.version) ?? DEFAULT_SUMMARY_CONFIG.version,
    models: models ?? DEFAULT_SUMMARY_CONFIG.models,
    themes: themes ?? DEFAULT_SUMMARY_CONFIG.themes,
    languages:
      (rows(data.languages) as SummaryLanguage[] | undefined) ?? DEFAULT_SUMMARY_CONFIG.languages,
  };
}

/** Never fails: without the server the defaults answer. */
export async function getAppConfig(): Promise<SummaryConfig> {
  try {
    return toSummaryConfig((await networkRequester.get("/api/v1/configs")).data);
  } catch (error) {
    console.warn("Failed to fetch config, using defaults:", error);
    return DEFAULT_SUMMARY_CONFIG;
  }
}

export function useAppConfig() {
  const query = useQuery({
    queryKey: appConfigQueryKeys.app,
    queryFn: getAppConfig,
    staleTime: 30 * 60 * 1000,
  });
  const config = query.data;
  return {
    ...query,
    config,
    languages: config?.languages ?? [],
    themes: config?.themes ?? [],
    models: config?.models ?? [],
  };
}
