import { ArrowLeft, ChevronRight } from "lucide-react";
import { useMemo, useState, type ReactNode } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { OptionSearchList, type SearchOption } from "../../../shared/components/OptionSearchList";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { useAppConfig, useUserSettings } from "../../../shared/user-settings";
import { regenerateSummary, transcribeWithSettings } from "../api/start-summary";
import {
  composeRegenerationReason,
  FEEDBACK_REASONS,
  type FeedbackReason,
} from "../lib/regeneration-reason";
import { normalizeSummaryLanguage } from "../lib/summary-language";

export interface TranscribeDialogProps {
  isOpen: boolean;
  onClose: () => void;
  recordingId: string;
  onTranscriptionStarted?: () => void;
  /** Called without an id as the dialog closes, and with the new id once the server answers. */
  onSummarizationStarted?: (summarizationId?: string) => void;
  mode?: "transcribe" | "regenerate";
  initialThemeId?: string;
  initialModelId?: string;
  initialLanguage?: string;
}

const AUTO_DETECT = {
  themeId: "auto_detect",
  title: "Auto Detect",
  description: "Adaptive structure · All scene detection",
};
const DEFAULT_MODEL = "gemini3FlashPreview";

type SubList = "language" | "model" | "theme";

const LIST_TITLES: Record<SubList, string> = {
  language: "Choose Summary Language",
  model: "Choose Summary Model",
  theme: "Choose Summary Theme",
};
const EMPTY_TEXTS: Record<SubList, string> = {
  language: "No options available",
  model: "No models available",
  theme: "No themes available",
};

function Shell({
  title,
  onClose,
  children,
  back,
}: {
  title: string;
  onClose: () => void;
  children: ReactNode;
  back?: () => void;
}) {
  return (
    <ModalFrame
      title={title}
      onClose={onClose}
      headerStart={
        back && (
          <button
            type="button"
            aria-label="Back"
            onClick={back}
            className="rounded-full p-1 hover:bg-neutral-100"
          >
            <ArrowLeft size={18} aria-hidden />
          </button>
        )
      }
    >
      {children}
    </ModalFrame>
  );
}

function SettingRow({
  label,
  value,
  onClick,
}: {
  label: string;
  value: string;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex w-full items-center justify-between rounded-2xl border border-neutral-200 px-4 py-3 text-left hover:bg-neutral-50"
    >
      <span className="text-sm text-neutral-500">{label}</span>
      <span className="flex items-center gap-1 text-sm font-medium text-neutral-900">
        {value} <ChevronRight size={14} aria-hidden />
      </span>
    </button>
  );
}

/**
 * Starts a transcription with summary settings, or a new version of a summary with feedback.
 * Every opening starts from the initial values; nothing chosen earlier is kept.
 */
export function TranscribeDialog(props: TranscribeDialogProps) {
  return props.isOpen ? <OpenTranscribeDialog {...props} /> : null;
}

function OpenTranscribeDialog({
  onClose,
  recordingId,
  onTranscriptionStarted,
  onSummarizationStarted,
  mode = "transcribe",
  initialThemeId,
  initialModelId,
  initialLanguage,
}: TranscribeDialogProps) {
  const { languages, models, themes, isLoading, refetch } = useAppConfig();
  const { settings } = useUserSettings();
  const [themeId, setThemeId] = useState(initialThemeId || AUTO_DETECT.themeId);
  const [modelId, setModelId] = useState(initialModelId || DEFAULT_MODEL);
  const [chosenLanguage, setLanguage] = useState<string | null>(null);
  const [subList, setSubList] = useState<SubList | null>(null);
  const [feedbackStep, setFeedbackStep] = useState(false);
  const [reason, setReason] = useState<FeedbackReason | null>(null);
  const [feedback, setFeedback] = useState("");

  const conversationLanguage =
    typeof settings?.conversationLanguage === "string" ? settings.conversationLanguage : undefined;

  // Until the user picks one, the language follows the configuration as it arrives.
  const language =
    chosenLanguage ??
    normalizeSummaryLanguage(
      initialLanguage?.trim() ? initialLanguage : conversationLanguage,
      languages,
    );

  const themeOptions: SearchOption[] = useMemo(
    () =>
      [AUTO_DETECT, ...themes.filter((t) => t.themeId !== AUTO_DETECT.themeId)].map((t) => ({
        value: t.themeId,
        title: t.title,
        description: t.description,
      })),
    [themes],
  );
  const options: Record<SubList, SearchOption[]> = {
    language: languages.map((l) => ({ value: l.code, title: l.name })),
    model: models.map((m) => ({
      value: m.modelId,
      title: m.title,
      description: m.description,
      chip: m.chipText,
    })),
    theme: themeOptions,
  };

  const languageLabel = languages.find((l) => l.code === language)?.name || language || "English";
  const modelLabel =
    models.find((m) => m.modelId === modelId)?.title || modelId || "Gemini 3 Flash Preview";
  const themeLabel =
    themeId === AUTO_DETECT.themeId
      ? "Auto Detect"
      : themes.find((t) => t.themeId === themeId)?.title || themeId;

  const submit = async () => {
    const regenerationReason = composeRegenerationReason(reason, feedback);
    if (mode === "regenerate") (onSummarizationStarted ?? onClose)();
    else (onTranscriptionStarted ?? onClose)();
    try {
      if (mode === "regenerate") {
        analytics.track(ANALYTICS_EVENTS.RECORDING_SUMMARY_REGENERATED, {
          recording_id: recordingId,
          model_id: modelId,
          theme_id: themeId,
          language,
          platform: "desktop",
        });
        const id = await regenerateSummary(recordingId, {
          theme_id: themeId,
          model_id: modelId,
          language,
          is_regeneration: true,
          ...(regenerationReason ? { regeneration_reason: regenerationReason } : {}),
        });
        if (id) onSummarizationStarted?.(id);
        toastSuccess("Summary regeneration started");
      } else {
        await transcribeWithSettings(recordingId, { themeId, modelId, language });
        toastSuccess("Transcription started");
      }
    } catch (error) {
      console.error("Failed to start summary generation:", error);
      toastError("Failed to start summary generation. Please try again.");
    }
  };

  if (subList) {
    const chosen = subList === "language" ? language : subList === "model" ? modelId : themeId;
    const choose = (id: string) => {
      if (subList === "language") setLanguage(id);
      else if (subList === "model") setModelId(id);
      else setThemeId(id);
      setSubList(null);
    };
    return (
      <Shell
        title={LIST_TITLES[subList]}
        onClose={() => setSubList(null)}
        back={() => setSubList(null)}
      >
        <OptionSearchList
          options={options[subList]}
          selected={chosen}
          onSelect={choose}
          loading={isLoading}
          searchDescriptions={subList !== "language"}
          emptyText={{ searching: "No results found", none: EMPTY_TEXTS[subList] }}
          selectedLabel="Chosen"
        />
      </Shell>
    );
  }

  if (feedbackStep) {
    const canSubmit = reason !== null && (reason !== "Other" || feedback.trim() !== "");
    return (
      <Shell
        title="Share Feedback"
        onClose={onClose}
        back={() => {
          setFeedbackStep(false);
          setReason(null);
          setFeedback("");
        }}
      >
        <p className="mb-3 text-base font-medium text-neutral-900">
          What&apos;s The Main Reason For
          <br />
          Rewriting This Summary?
        </p>
        <div className="mb-3 flex flex-col gap-2" role="radiogroup" aria-label="Reason">
          {FEEDBACK_REASONS.map((r) => (
            <button
              key={r}
              type="button"
              role="radio"
              aria-checked={reason === r}
              onClick={() => {
                setReason(r);
                if (r !== "Other") setFeedback("");
              }}
              className={`rounded-xl border px-3 py-2 text-left text-sm ${reason === r ? "border-neutral-900 bg-neutral-50" : "border-neutral-200"}`}
            >
              {r}
            </button>
          ))}
        </div>
        <textarea
          aria-label="Feedback"
          placeholder="What would you like improved or changed in this summary?"
          value={feedback}
          onChange={(e) => setFeedback(e.target.value)}
          className="mb-4 min-h-20 rounded-xl border border-neutral-200 p-3 text-sm"
        />
        <button
          type="button"
          disabled={!canSubmit}
          onClick={() => void submit()}
          className="rounded-full bg-neutral-900 px-5 py-2 text-sm font-medium text-white disabled:opacity-40"
        >
          Submit Feedback
        </button>
      </Shell>
    );
  }

  return (
    <Shell title="Select Summary Details" onClose={onClose}>
      <div className="mb-5 flex flex-col gap-2">
        <SettingRow
          label="Summary Language"
          value={languageLabel}
          onClick={() => setSubList("language")}
        />
        <SettingRow
          label="Summary Model"
          value={modelLabel}
          onClick={() => {
            setSubList("model");
            void refetch();
          }}
        />
        <SettingRow label="Summary Theme" value={themeLabel} onClick={() => setSubList("theme")} />
      </div>
      <button
        type="button"
        onClick={() => (mode === "regenerate" ? setFeedbackStep(true) : void submit())}
        className="rounded-full bg-neutral-900 px-5 py-2 text-sm font-medium text-white"
      >
        {mode === "regenerate" ? "Regenerate summary" : "Summarize"}
      </button>
    </Shell>
  );
}
