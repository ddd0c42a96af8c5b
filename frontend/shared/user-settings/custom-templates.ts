// The user's own summary templates: list, create, update, delete.
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { networkRequester } from "../api/requester";
import { pathSegment } from "../api/path-segment";
import { customTemplatesQueryKeys } from "../query/query-keys";

export interface TemplateSection {
  title: string;
  instructions: string;
  order: number;
}

export interface CustomTemplate {
  id: string;
  name: string;
  description?: string;
  icon?: string;
  meeting_context?: string;
  sections: TemplateSection[];
  generate_action_items: boolean;
  generate_mind_map: boolean;
  category?: string;
  routing_instructions?: string;
  themeId: string;
  theme_id: string;
}

export interface NewTemplate {
  name: string;
  description?: string;
  icon?: string;
  meeting_context?: string;
  sections?: TemplateSection[];
  generate_action_items?: boolean;
  generate_mind_map?: boolean;
  category?: string;
  routing_instructions?: string;
}

type Raw = Record<string, unknown>;
const text = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

/** The theme id under both spellings: the server's, else "custom:" and the template's id. */
export function normalizeTemplate(raw: Raw): CustomTemplate {
  const id = typeof raw.id === "string" ? raw.id : String(raw.id ?? "");
  const themeId = text(raw.theme_id) ?? text(raw.themeId) ?? (id ? `custom:${id}` : "");
  return {
    ...(raw as Partial<CustomTemplate>),
    id,
    name: typeof raw.name === "string" ? raw.name : "",
    sections: Array.isArray(raw.sections) ? (raw.sections as TemplateSection[]) : [],
    generate_action_items: raw.generate_action_items !== false,
    generate_mind_map: raw.generate_mind_map === true,
    themeId,
    theme_id: themeId,
  };
}

const templatePath = (id: string) => `/api/v1/custom-templates/${pathSegment(id)}`;

export async function listCustomTemplates(): Promise<CustomTemplate[]> {
  const { data } = await networkRequester.get<{ data?: Raw[] }>("/api/v1/custom-templates");
  return (Array.isArray(data?.data) ? data.data : []).map(normalizeTemplate);
}

export async function createCustomTemplate(template: NewTemplate): Promise<CustomTemplate> {
  const { data } = await networkRequester.post<{ data?: Raw }>("/api/v1/custom-templates", {
    body: {
      name: template.name,
      description: template.description,
      icon: template.icon,
      meeting_context: template.meeting_context,
      sections: template.sections,
      generate_action_items: template.generate_action_items ?? true,
      generate_mind_map: template.generate_mind_map ?? false,
      category: template.category,
      routing_instructions: template.routing_instructions,
    },
  });
  if (!data?.data) throw new Error("Create template: no data in response");
  return normalizeTemplate(data.data);
}

export async function updateCustomTemplate(
  id: string,
  changes: Partial<NewTemplate>,
): Promise<CustomTemplate> {
  const { data } = await networkRequester.patch<{ data?: Raw }>(templatePath(id), {
    body: changes,
  });
  if (!data?.data) throw new Error("Update template: no data in response");
  return normalizeTemplate(data.data);
}

export async function deleteCustomTemplate(id: string): Promise<void> {
  await networkRequester.delete(templatePath(id));
}

export function useCustomTemplates() {
  const queryClient = useQueryClient();
  const query = useQuery({
    queryKey: customTemplatesQueryKeys.list,
    queryFn: listCustomTemplates,
    staleTime: 2 * 60 * 1000,
  });
  const invalidate = () =>
    queryClient.invalidateQueries({ queryKey: customTemplatesQueryKeys.all });
  const create = useMutation({ mutationFn: createCustomTemplate, onSuccess: invalidate });
  const update = useMutation({
    mutationFn: ({ id, body }: { id: string; body: Partial<NewTemplate> }) =>
      updateCustomTemplate(id, body),
    onSuccess: invalidate,
  });
  const remove = useMutation({ mutationFn: deleteCustomTemplate, onSuccess: invalidate });
  return {
    templates: query.data ?? [],
    isLoading: query.isLoading,
    isError: query.isError,
    error: query.error,
    refetch: query.refetch,
    createTemplate: create.mutateAsync,
    isCreating: create.isPending,
    createError: create.error,
    updateTemplate: update.mutateAsync,
    isUpdatingTemplate: update.isPending,
    updateError: update.error,
    deleteTemplate: remove.mutateAsync,
    isDeletingTemplate: remove.isPending,
    deleteError: remove.error,
  };
}
