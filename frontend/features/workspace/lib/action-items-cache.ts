// How the cached hierarchy changes before the server answers. Pure: the hook keeps the copy
// to put back.
import type {
  ActionItem,
  ActionItemHierarchy,
  CreateActionItemInput,
  UpdateActionItemInput,
} from "../api/action-item-types";
import { PROVISIONAL_ID_PREFIX } from "../api/action-item-types";

function localDay(iso: string | null | undefined): string | null {
  if (!iso) return null;
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return null;
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

export function provisionalItem(input: CreateActionItemInput, now: Date): ActionItem {
  const iso = now.toISOString();
  return {
    id: `${PROVISIONAL_ID_PREFIX}${now.getTime()}`,
    title: input.title,
    description: input.description ?? null,
    status: "TODO",
    isCompleted: false,
    startDate: input.startDate ?? iso,
    dueDate: input.dueDate ?? null,
    createdAt: iso,
    updatedAt: iso,
  };
}

/** The item goes first into the group of its day, else into a new group before all others. */
export function withCreated(
  list: ActionItemHierarchy | undefined,
  item: ActionItem,
  now: Date,
): ActionItemHierarchy {
  const newGroup = { id: `${PROVISIONAL_ID_PREFIX}parent-${now.getTime()}`, subtasks: [item] };
  if (!list) return { data: [newGroup] };
  const day = localDay(item.startDate) ?? localDay(now.toISOString());
  const at = list.data.findIndex((group) => {
    const first = group.subtasks[0];
    return first !== undefined && localDay(first.startDate || first.createdAt) === day;
  });
  if (at < 0) return { ...list, data: [newGroup, ...list.data] };
  const data = list.data.map((group, index) =>
    index === at ? { ...group, subtasks: [item, ...group.subtasks] } : group,
  );
  return { ...list, data };
}

function mapSubtask(
  list: ActionItemHierarchy,
  id: string,
  change: (item: ActionItem) => ActionItem,
): ActionItemHierarchy {
  return {
    ...list,
    data: list.data.map((group) => ({
      ...group,
      subtasks: group.subtasks.map((item) => (item.id === id ? change(item) : item)),
    })),
  };
}

export function withUpdated(
  list: ActionItemHierarchy,
  id: string,
  changes: UpdateActionItemInput,
  now: Date,
): ActionItemHierarchy {
  return mapSubtask(list, id, (item) => ({
    ...item,
    ...("title" in changes ? { title: changes.title } : {}),
    ...("dueDate" in changes ? { dueDate: changes.dueDate ?? null } : {}),
    ...("labelId" in changes ? { labelId: changes.labelId } : {}),
    updatedAt: now.toISOString(),
  }));
}

export function withCompletion(
  list: ActionItemHierarchy,
  id: string,
  completed: boolean,
  now: Date,
): ActionItemHierarchy {
  const iso = now.toISOString();
  return mapSubtask(list, id, (item) => ({
    ...item,
    status: completed ? "COMPLETED" : "TODO",
    isCompleted: completed,
    completedAt: completed ? iso : null,
    updatedAt: iso,
  }));
}

/** The subtask leaves, and so does every group it leaves empty. */
export function withDeleted(list: ActionItemHierarchy, id: string): ActionItemHierarchy {
  return {
    ...list,
    data: list.data
      .map((group) => ({ ...group, subtasks: group.subtasks.filter((item) => item.id !== id) }))
      .filter((group) => group.subtasks.length > 0),
  };
}

export interface DeletedItemFacts {
  recording_id: string;
  parent_id: string;
  action_type: string;
}

/** What the deletion event says about the item, read before it leaves the cache. */
export function deletedItemFacts(
  list: ActionItemHierarchy | undefined,
  id: string,
): DeletedItemFacts {
  for (const group of list?.data ?? []) {
    const item = group.subtasks.find((subtask) => subtask.id === id);
    if (item) {
      return {
        recording_id: item.recordingId || "",
        parent_id: item.parentId || group.id || "",
        action_type: item.actionType || item.metadata?.type || "",
      };
    }
  }
  return { recording_id: "", parent_id: "", action_type: "" };
}
