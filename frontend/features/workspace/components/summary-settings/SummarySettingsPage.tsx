import {
  ChevronRight,
  FileText,
  Globe,
  Sparkles,
  Tags,
  User,
  Cpu,
  type LucideIcon,
} from "lucide-react";
import { useState } from "react";
import { useSearchParams } from "react-router";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import {
  type CustomTemplate,
  useAppConfig,
  useCustomTemplates,
  useUserSettings,
} from "../../../../shared/user-settings";
import { spellModelId, templateThemeId } from "../../lib/template-form";
import { PageHeader } from "../PageHeader";
import { SwitchRow } from "../settings/SwitchRow";
import { PickerDialog, type PickerOption } from "./PickerDialog";
import { TemplateActionsMenu } from "./TemplateActionsMenu";
import { TemplateEditorDialog } from "./TemplateEditorDialog";

const AUTO_DETECT = "auto_detect";
const USER_PROFILE = "user-profile";

function Row(props: {
  icon: LucideIcon;
  label: string;
  description: string;
  value: string;
  onOpen(): void;
}) {
  const { icon: Icon, label, description, value, onOpen } = props;
  return (
    <button
      type="button"
      onClick={onOpen}
      className="flex w-full items-center gap-3 py-3 text-left"
    >
      <Icon className="h-5 w-5 text-neutral-500" aria-hidden />
      <span className="min-w-0 flex-1">
        <span className="block text-sm font-medium">{label}</span>
        <span className="block text-xs text-neutral-500">{description}</span>
      </span>
      <span className="text-sm text-neutral-600">{value}</span>
      <ChevronRight className="h-4 w-4 text-neutral-400" aria-hidden />
    </button>
  );
}

type Picker = "language" | "theme" | "model" | null;

/** How recordings are transcribed and summarised, and the user's own summary templates. */
export function SummarySettingsPage() {
  const { settings, updateSetting, isUpdating } = useUserSettings();
  const config = useAppConfig();
  const templates = useCustomTemplates();
  const [, setParams] = useSearchParams();
  const [picker, setPicker] = useState<Picker>(null);
  const [editor, setEditor] = useState<{ template: CustomTemplate | null } | null>(null);
  const [menuFor, setMenuFor] = useState<string | null>(null);

  const setting = (key: string) => settings?.[key] as string | boolean | undefined;
  const language = setting("conversationLanguage") as string | undefined;
  const theme = setting("selectedTheme") as string | undefined;
  const model = setting("selectedModel") as string | undefined;

  const themeOptions: (PickerOption & { template?: CustomTemplate })[] = [
    {
      value: AUTO_DETECT,
      title: "Auto Detect",
      description: "Adaptive structure · All scene detection",
    },
    ...config.themes
      .filter((t) => t.themeId !== AUTO_DETECT)
      .map((t) => ({ value: t.themeId, title: t.title, description: t.description })),
    ...templates.templates.map((template) => ({
      value: templateThemeId(template),
      title: template.name,
      description: template.description || "Custom template",
      template,
    })),
  ];
  const themeText =
    !theme || theme === AUTO_DETECT
      ? "Auto Detect"
      : (themeOptions.find((o) => o.value === theme)?.title ?? theme);
  const modelText = !model
    ? "Default"
    : (config.models.find((m) => m.modelId === model)?.title ?? spellModelId(model));
  const languageText = language
    ? (config.languages.find((l) => l.code === language)?.name ?? language)
    : "English (US)";

  const pick = async (key: string, value: string) => {
    try {
      await updateSetting({ setting: key, value });
      setPicker(null);
    } catch {
      // The hook has already put the old value back; the picker stays open to try again.
    }
  };
  const flip = (key: string) => {
    if (!settings) return;
    void updateSetting({ setting: key, value: !(settings[key] ?? true) }).catch(() => undefined);
  };
  const removeTemplate = async (template: CustomTemplate) => {
    if (!window.confirm(`Delete template "${template.name}"? This action cannot be undone.`))
      return;
    try {
      await templates.deleteTemplate(template.id);
      await templates.refetch();
      if (templateThemeId(template) === theme) {
        await updateSetting({ setting: "selectedTheme", value: AUTO_DETECT }).catch(
          () => undefined,
        );
      }
      toastSuccess("Template deleted");
    } catch (error) {
      toastError(
        error instanceof Error && error.message ? error.message : "Failed to delete template",
      );
    }
  };
  const saved = (themeId: string) => {
    void templates.refetch();
    void updateSetting({ setting: "selectedTheme", value: themeId }).catch(() => undefined);
    setEditor(null);
  };

  return (
    <div className="flex flex-col gap-4 p-6">
      <PageHeader title="Summary" back="/app/settings" />
      <div className="divide-y divide-neutral-100 rounded-xl border border-neutral-200 px-4">
        <Row
          icon={Globe}
          label="Language"
          description="Language for transcription and summaries"
          value={languageText}
          onOpen={() => setPicker("language")}
        />
        <Row
          icon={FileText}
          label="Summary Theme"
          description="Default theme for new summaries"
          value={themeText}
          onOpen={() => setPicker("theme")}
        />
        <Row
          icon={Cpu}
          label="Model"
          description="Model used for summaries and transcription"
          value={modelText}
          onOpen={() => setPicker("model")}
        />
        <Row
          icon={User}
          label="User Profile"
          description="Tell Murvel about you to personalize summaries"
          value="Edit"
          onOpen={() =>
            setParams((current) => ({ ...Object.fromEntries(current), open: USER_PROFILE }))
          }
        />
        <SwitchRow
          icon={Sparkles}
          label="Auto Transcript"
          description="Auto-convert conversations into notes"
          checked={setting("autoTranscription") !== false}
          disabled={!settings || isUpdating}
          onChange={() => flip("autoTranscription")}
        />
        <SwitchRow
          icon={Tags}
          label="Auto Tag Generation"
          description="Automatically generate tags for recordings"
          checked={setting("autoTagGeneration") !== false}
          disabled={!settings || isUpdating}
          onChange={() => flip("autoTagGeneration")}
        />
      </div>
      {picker === "language" && (
        <PickerDialog
          title="Select Language"
          options={config.languages.map((l) => ({ value: l.code, title: l.name }))}
          selected={language ?? ""}
          loading={config.isLoading}
          onSelect={(code) => void pick("conversationLanguage", code)}
          onClose={() => setPicker(null)}
        />
      )}
      {picker === "theme" && (
        <PickerDialog
          title="Summary Theme"
          selected={theme || AUTO_DETECT}
          loading={config.isLoading || templates.isLoading}
          onSelect={(id) => void pick("selectedTheme", id)}
          onClose={() => setPicker(null)}
          lead={
            <li>
              <button
                type="button"
                className="w-full px-2 py-2 text-left text-sm font-medium text-blue-700"
                onClick={() => setEditor({ template: null })}
              >
                Create new template
              </button>
            </li>
          }
          options={themeOptions.map(({ template, ...option }) => ({
            ...option,
            extra: template && (
              <TemplateActionsMenu
                open={menuFor === template.id}
                onOpenChange={(open) => setMenuFor(open ? template.id : null)}
                onEdit={() => setEditor({ template })}
                onDelete={() => void removeTemplate(template)}
                disabled={templates.isDeletingTemplate}
              />
            ),
          }))}
        />
      )}
      {picker === "model" && (
        <PickerDialog
          title="Model"
          options={config.models.map((m) => ({
            value: m.modelId,
            title: m.title,
            description: m.description,
            chip: m.chipText,
          }))}
          selected={model ?? ""}
          loading={config.isLoading}
          onSelect={(id) => void pick("selectedModel", id)}
          onClose={() => setPicker(null)}
          emptyText={{ searching: "No results found", none: "No models available" }}
        />
      )}
      <TemplateEditorDialog
        isOpen={editor !== null}
        template={editor?.template ?? null}
        onClose={() => setEditor(null)}
        onCreated={saved}
      />
    </div>
  );
}
