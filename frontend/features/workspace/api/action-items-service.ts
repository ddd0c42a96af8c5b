// The backend's "global action items" family: items, their completion and their labels.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import type {
  ActionItem,
  ActionItemFilters,
  ActionItemHierarchy,
  ActionItemLabel,
  CreateActionItemInput,
  UpdateActionItemInput,
} from "./action-item-types";

const BASE = "/api/v1/global-action-items";

type Requester = Pick<NetworkRequester, "get" | "post" | "patch" | "delete">;
type Wrapped<T> = { data: T };

const segment = (value: string) => encodeURIComponent(value);

/** The named fields whose values are truthy, others left out. */
function truthy<T extends object>(source: T, keys: (keyof T)[]): Partial<T> {
  const picked: Partial<T> = {};
  for (const key of keys) if (source[key]) picked[key] = source[key];
  return picked;
}

export interface SearchOptions {
  limit?: number;
  offset?: number;
  labels?: string;
  status?: string;
  startDate?: string;
  endDate?: string;
  recordingId?: string;
}

export class ActionItemsService {
  constructor(private readonly requester: Requester) {}

  async fetchActionItems(filters: ActionItemFilters = {}): Promise<ActionItemHierarchy> {
    const query = {
      limit: filters.limit || 100,
      offset: filters.offset || 0,
      labels: filters.labels || undefined,
      status: filters.status || undefined,
      start_date: filters.startDate || undefined,
      end_date: filters.endDate || undefined,
      priority: filters.priority || undefined,
      category: filters.category || undefined,
      recordingId: filters.recordingId || undefined,
    };
    return (await this.requester.get<ActionItemHierarchy>(`${BASE}/hierarchy`, { query })).data;
  }

  async searchActionItems(text: string, options: SearchOptions = {}): Promise<unknown> {
    const query = {
      query: text.trim(),
      limit: options.limit || 100,
      offset: options.offset || 0,
      labels: options.labels || undefined,
      status: options.status || undefined,
      startDate: options.startDate || undefined,
      endDate: options.endDate || undefined,
      recordingId: options.recordingId || undefined,
    };
    return (await this.requester.get<unknown>(`${BASE}/search`, { query })).data;
  }

  async completeActionItem(id: string): Promise<ActionItem> {
    const path = `${BASE}/${segment(id)}/complete`;
    return (await this.requester.patch<Wrapped<ActionItem>>(path, { body: {} })).data.data;
  }

  async uncompleteActionItem(id: string): Promise<ActionItem> {
    const body = { status: "TODO" };
    return (await this.requester.patch<Wrapped<ActionItem>>(`${BASE}/${segment(id)}`, { body }))
      .data.data;
  }

  toggleCompletion(id: string, completed: boolean): Promise<ActionItem> {
    return completed ? this.completeActionItem(id) : this.uncompleteActionItem(id);
  }

  async createActionItem(input: CreateActionItemInput): Promise<ActionItem> {
    const body: Record<string, unknown> = {
      title: input.title,
      ...truthy(input, [
        "description",
        "dueDate",
        "startDate",
        "category",
        "priority",
        "recurrencePattern",
        "recordingId",
        "parentId",
      ]),
    };
    if (input.labels && input.labels.length > 0) body.labels = input.labels;
    if (input.requiresMeeting !== undefined) body.requiresMeeting = input.requiresMeeting;
    return (await this.requester.post<Wrapped<ActionItem>>(BASE, { body })).data.data;
  }

  async updateActionItem(id: string, changes: UpdateActionItemInput): Promise<ActionItem> {
    const body: Record<string, unknown> = {};
    if (changes.title) body.title = changes.title;
    if (changes.labelId) body.label_id = changes.labelId;
    if (changes.dueDate) body.dueDate = changes.dueDate;
    return (await this.requester.patch<Wrapped<ActionItem>>(`${BASE}/${segment(id)}`, { body }))
      .data.data;
  }

  async deleteActionItem(id: string): Promise<void> {
    await this.requester.delete(`${BASE}/${segment(id)}`);
  }

  async updateLabels(id: string, labels: string[]): Promise<ActionItem> {
    const body = { labels };
    return (await this.requester.patch<Wrapped<ActionItem>>(`${BASE}/${segment(id)}`, { body }))
      .data.data;
  }

  async removeLabel(id: string, label: string): Promise<true> {
    await this.requester.delete(`${BASE}/${segment(id)}/labels/${segment(label)}`);
    return true;
  }

  async fetchLabels(text?: string, limit = 10): Promise<ActionItemLabel[]> {
    const query = { limit, query: text || undefined };
    return (await this.requester.get<Wrapped<ActionItemLabel[]>>(`${BASE}/labels`, { query })).data
      .data;
  }

  async addLabelToActionItem(id: string, label: string, color?: string): Promise<unknown> {
    const body = { label, ...(color !== undefined ? { color } : {}) };
    const path = `${BASE}/${segment(id)}/labels`;
    return (await this.requester.post<Wrapped<unknown>>(path, { body })).data.data;
  }

  async createLabel(label: string, color?: string): Promise<ActionItemLabel> {
    const body = { label, ...(color !== undefined ? { color } : {}) };
    return (await this.requester.post<Wrapped<ActionItemLabel>>(`${BASE}/labels/create`, { body }))
      .data.data;
  }

  async updateLabel(labelId: string, label?: string, color?: string): Promise<ActionItemLabel> {
    const body = {
      ...(label !== undefined ? { label } : {}),
      ...(color !== undefined ? { color } : {}),
    };
    const path = `${BASE}/labels/${segment(labelId)}`;
    return (await this.requester.patch<Wrapped<ActionItemLabel>>(path, { body })).data.data;
  }

  async deleteLabel(labelId: string): Promise<unknown> {
    return (await this.requester.delete<unknown>(`${BASE}/labels/${segment(labelId)}`)).data;
  }
}

export const actionItemsService = new ActionItemsService(networkRequester);
