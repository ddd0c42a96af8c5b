import { Loader2 } from "lucide-react";
import { useState, type FormEvent } from "react";
import { ModalFrame } from "../../../../shared/components/ModalFrame";
import { NetworkRequesterError } from "../../../../shared/api/network-requester";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import {
  type CustomTemplate,
  type NewTemplate,
  useCustomTemplates,
} from "../../../../shared/user-settings";
import {
  addSection,
  canSubmit,
  createBody,
  formError,
  formFromTemplate,
  saveFailure,
  templateThemeId,
  updateBody,
  type TemplateForm,
} from "../../lib/template-form";

export interface TemplateEditorDialogProps {
  isOpen: boolean;
  onClose(): void;
  onCreated(themeId: string): void;
  template: CustomTemplate | null;
}

const FIELD = "mt-1 w-full rounded-lg border border-neutral-300 px-2 py-1.5 text-sm";

export function TemplateEditorDialog({
  isOpen,
  onClose,
  onCreated,
  template,
}: TemplateEditorDialogProps) {
  const templates = useCustomTemplates();
  const [form, setForm] = useState<TemplateForm>(() => formFromTemplate(template));
  const [error, setError] = useState<string | null>(null);
  const saving = templates.isCreating || templates.isUpdatingTemplate;

  // Opening the editor, or giving it another template, starts from that template again.
  const [loadedFor, setLoadedFor] = useState({ isOpen, template });
  if (loadedFor.isOpen !== isOpen || loadedFor.template !== template) {
    setLoadedFor({ isOpen, template });
    if (isOpen) {
      setForm(formFromTemplate(template));
      setError(null);
    }
  }
  if (!isOpen) return null;

  const close = () => {
    if (saving) return;
    setError(null);
    onClose();
  };
  const setSection = (id: number, change: Partial<TemplateForm["sections"][number]>) =>
    setForm((current) => ({
      ...current,
      sections: current.sections.map((s) => (s.id === id ? { ...s, ...change } : s)),
    }));
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const invalid = formError(form);
    setError(invalid);
    if (invalid) return;
    try {
      const saved = template
        ? await templates.updateTemplate({
            id: template.id,
            // The server clears a description sent as null.
            body: updateBody(form, template) as unknown as Partial<NewTemplate>,
          })
        : await templates.createTemplate(createBody(form));
      toastSuccess(template ? "Template updated" : "Template created");
      onCreated(templateThemeId(saved));
      if (!template) setForm(formFromTemplate(null));
      onClose();
    } catch (failure) {
      const outcome =
        failure instanceof NetworkRequesterError
          ? saveFailure(failure.status, failure.data)
          : saveFailure(undefined, null);
      if (outcome.kind === "form") setError(outcome.text);
      else toastError(outcome.text);
    }
  };

  const title = template ? "Edit template" : "Create new template";
  return (
    // Opened over the theme picker; while a save runs, nothing but its end closes it.
    <ModalFrame title={title} onClose={close} panelClassName="max-w-lg">
      <form onSubmit={(event) => void submit(event)} className="flex min-h-0 flex-col">
        <div className="flex flex-col gap-3 overflow-y-auto text-sm">
          <label className="font-medium">
            Name *
            <input
              maxLength={100}
              placeholder="e.g. Sales call"
              value={form.name}
              onChange={(event) => setForm({ ...form, name: event.target.value })}
              className={FIELD}
            />
          </label>
          <label className="font-medium">
            Description (optional)
            <input
              maxLength={500}
              placeholder="Brief description of when to use this template"
              value={form.description}
              onChange={(event) => setForm({ ...form, description: event.target.value })}
              className={FIELD}
            />
          </label>
          <p className="font-medium">Sections</p>
          {form.sections.map((section, index) => (
            <fieldset key={section.id} className="rounded-lg border border-neutral-200 p-3">
              <legend className="flex w-full items-center text-xs text-neutral-500">
                <span className="flex-1">{`Section ${index + 1}`}</span>
              </legend>
              {form.sections.length > 1 && (
                <button
                  type="button"
                  className="float-right text-xs text-red-600"
                  onClick={() =>
                    setForm({ ...form, sections: form.sections.filter((s) => s.id !== section.id) })
                  }
                >
                  Remove
                </button>
              )}
              <input
                aria-label={`Section ${index + 1} title`}
                maxLength={100}
                placeholder="Section title"
                value={section.title}
                onChange={(event) => setSection(section.id, { title: event.target.value })}
                className={FIELD}
              />
              <textarea
                aria-label={`Section ${index + 1} instructions`}
                maxLength={1000}
                rows={3}
                placeholder="Instructions for the AI (e.g. Include key points, next steps, and follow-ups)"
                value={section.instructions}
                onChange={(event) => setSection(section.id, { instructions: event.target.value })}
                className={FIELD}
              />
            </fieldset>
          ))}
          <button
            type="button"
            className="self-start text-sm"
            onClick={() => setForm(addSection(form))}
          >
            Add section
          </button>
          {error && (
            <p role="alert" className="text-xs text-red-600">
              {error}
            </p>
          )}
        </div>
        <footer className="mt-4 flex justify-end border-t border-neutral-100 pt-4">
          <button
            type="submit"
            disabled={saving || !canSubmit(form)}
            className="flex items-center gap-1 rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white disabled:opacity-60"
          >
            {saving && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
            {saving
              ? template
                ? "Saving…"
                : "Creating…"
              : template
                ? "Save changes"
                : "Create template"}
          </button>
        </footer>
      </form>
    </ModalFrame>
  );
}
