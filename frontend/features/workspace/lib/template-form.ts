// The template editor's form: loading it from a template, checking it, and the request bodies.
import type { CustomTemplate } from "../../../shared/user-settings";

export interface FormSection {
  id: number;
  title: string;
  instructions: string;
}

export interface TemplateForm {
  name: string;
  description: string;
  sections: FormSection[];
  nextId: number;
}

const emptySection = (id: number): FormSection => ({ id, title: "", instructions: "" });

export function formFromTemplate(template: CustomTemplate | null): TemplateForm {
  const sections = [...(template?.sections ?? [])]
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0))
    .map((section, index) => ({
      id: index,
      title: section.title,
      instructions: section.instructions,
    }));
  const filled = sections.length > 0 ? sections : [emptySection(0)];
  return {
    name: template?.name ?? "",
    description: template?.description ?? "",
    sections: filled,
    nextId: filled.length,
  };
}

export function addSection(form: TemplateForm): TemplateForm {
  return {
    ...form,
    sections: [...form.sections, emptySection(form.nextId)],
    nextId: form.nextId + 1,
  };
}

export function canSubmit(form: TemplateForm): boolean {
  return (
    form.name.trim() !== "" &&
    form.sections.every((s) => s.title.trim() !== "" && s.instructions.trim() !== "")
  );
}

/** The form error for what cannot be sent, or null. */
export function formError(form: TemplateForm): string | null {
  if (!form.name.trim()) return "Name is required";
  if (!canSubmit(form)) return "All sections must include a title and instructions";
  return null;
}

const sectionsOf = (form: TemplateForm) =>
  form.sections.map((s, order) => ({
    title: s.title.trim(),
    instructions: s.instructions.trim(),
    order,
  }));

export function createBody(form: TemplateForm) {
  const description = form.description.trim();
  return {
    name: form.name.trim(),
    ...(description ? { description } : {}),
    sections: sectionsOf(form),
    generate_action_items: true,
    generate_mind_map: false,
  };
}

type Flags = { generateActionItems?: boolean; generateMindMap?: boolean };

export function updateBody(form: TemplateForm, template: CustomTemplate & Flags) {
  return {
    name: form.name.trim(),
    description: form.description.trim() || null,
    sections: sectionsOf(form),
    generate_action_items: template.generate_action_items ?? template.generateActionItems ?? true,
    generate_mind_map: template.generate_mind_map ?? template.generateMindMap ?? false,
  };
}

export type SaveFailure = { kind: "form"; text: string } | { kind: "toast"; text: string };

/** A refused save: 400 goes under the form, anything else to a toast. */
export function saveFailure(status: number | undefined, body: unknown): SaveFailure {
  const fields = (body ?? {}) as { message?: unknown; error?: unknown };
  const given =
    (typeof fields.message === "string" && fields.message) ||
    (typeof fields.error === "string" && fields.error) ||
    "";
  if (status === 400) return { kind: "form", text: given || "Invalid input" };
  if (status === 409)
    return { kind: "toast", text: given || "A template with this name already exists" };
  return { kind: "toast", text: given || "Failed to create template" };
}

/** Theme ids as the server sends them or spelled from the template's id. */
export const templateThemeId = (template: { theme_id?: string; themeId?: string; id: string }) =>
  template.theme_id || template.themeId || template.id;

/** "gemini3FlashPreview" → "Gemini 3 Flash Preview". */
export function spellModelId(id: string): string {
  const spaced = id
    .replace(/([a-z])([A-Z])/g, "$1 $2")
    .replace(/([A-Za-z])(\d)/g, "$1 $2")
    .replace(/(\d)([A-Za-z])/g, "$1 $2");
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}
