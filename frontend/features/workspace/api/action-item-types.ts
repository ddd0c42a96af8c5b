export interface ActionPayload {
  email?: { to?: string | string[]; cc?: string | string[]; subject?: string; body?: string };
  message?: { to?: string; body?: string };
  reminder?: { title?: string; dueDateTime?: string };
}

export interface ActionItemMetadata {
  type?: string;
  payload?: ActionPayload;
  label?: string;
  context?: string;
  priority?: string;
}

/** One task as the server returns it; an item made here carries a "temp-…" id until it answers. */
export interface ActionItem {
  id?: string;
  title?: string;
  description?: string | null;
  status?: "TODO" | "COMPLETED" | string;
  isCompleted?: boolean;
  completedAt?: string | null;
  startDate?: string | null;
  dueDate?: string | null;
  createdAt?: string;
  updatedAt?: string;
  recordedAt?: string;
  recordingId?: string;
  parentId?: string;
  actionType?: string;
  metadata?: ActionItemMetadata | null;
  priority?: string;
  category?: string;
  labels?: string[];
  requiresMeeting?: boolean;
  recurrencePattern?: string;
  labelId?: string;
}

export interface ActionItemGroup {
  id: string;
  subtasks: ActionItem[];
}

export interface ActionItemHierarchy {
  data: ActionItemGroup[];
}

export interface ActionItemLabel {
  id: string;
  label: string;
  color: string;
}

export interface ActionItemFilters {
  limit?: number;
  offset?: number;
  labels?: string;
  status?: string;
  startDate?: string;
  endDate?: string;
  priority?: string;
  category?: string;
  recordingId?: string;
}

export interface CreateActionItemInput {
  title: string;
  description?: string;
  dueDate?: string;
  startDate?: string;
  category?: string;
  priority?: string;
  recurrencePattern?: string;
  recordingId?: string;
  parentId?: string;
  labels?: string[];
  requiresMeeting?: boolean;
}

export interface UpdateActionItemInput {
  title?: string;
  labelId?: string;
  dueDate?: string | null;
}

export const actionItemsQueryKeys = {
  all: ["actionItems"] as const,
  list: (filters: ActionItemFilters) => ["actionItems", "list", filters] as const,
};

export const PROVISIONAL_ID_PREFIX = "temp-";

/** An item the server has not answered for yet: nothing can be done to it by id. */
export function isProvisionalActionItem(id: string | undefined): boolean {
  return id === undefined || id.startsWith(PROVISIONAL_ID_PREFIX);
}
