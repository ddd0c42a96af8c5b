import { describe, expect, it } from "vitest";
import type { ActionItemHierarchy } from "../api/action-item-types";
import {
  deletedItemFacts,
  provisionalItem,
  withCompletion,
  withCreated,
  withDeleted,
  withUpdated,
} from "./action-items-cache";

const NOW = new Date(2025, 2, 4, 15, 30); // local time: Mar 4, 2025
const TODAY = new Date(2025, 2, 4, 9).toISOString();
const YESTERDAY = new Date(2025, 2, 3, 9).toISOString();

const ids = (list: ActionItemHierarchy) =>
  list.data.map((group) => [group.id, group.subtasks.map((item) => item.id)]);

describe("optimistic create", () => {
  const item = provisionalItem({ title: "Call Ana" }, NOW);

  it("makes a provisional TODO item dated now", () => {
    expect(item).toEqual({
      id: `temp-${NOW.getTime()}`,
      title: "Call Ana",
      description: null,
      status: "TODO",
      isCompleted: false,
      startDate: NOW.toISOString(),
      dueDate: null,
      createdAt: NOW.toISOString(),
      updatedAt: NOW.toISOString(),
    });
  });

  it.each<[string, ActionItemHierarchy | undefined, unknown[]]>([
    [
      "no cached list: the new group is the list",
      undefined,
      [[`temp-parent-${NOW.getTime()}`, [item.id]]],
    ],
    [
      "today's group exists further down: first in it",
      {
        data: [
          { id: "g1", subtasks: [{ id: "a", startDate: YESTERDAY }] },
          { id: "g2", subtasks: [{ id: "b", startDate: TODAY }] },
        ],
      },
      [
        ["g1", ["a"]],
        ["g2", [item.id, "b"]],
      ],
    ],
    [
      "no group for today: a new group before all others",
      { data: [{ id: "g1", subtasks: [{ id: "a", startDate: YESTERDAY }] }] },
      [
        [`temp-parent-${NOW.getTime()}`, [item.id]],
        ["g1", ["a"]],
      ],
    ],
    [
      "an empty group never matches; createdAt stands in for a missing startDate",
      {
        data: [
          { id: "empty", subtasks: [] },
          { id: "g2", subtasks: [{ id: "b", createdAt: TODAY }] },
        ],
      },
      [
        ["empty", []],
        ["g2", [item.id, "b"]],
      ],
    ],
  ])("%s", (_case, list, expected) => {
    expect(ids(withCreated(list, item, NOW))).toEqual(expected);
  });

  it("places an item by its own start day", () => {
    const dated = provisionalItem({ title: "Later", startDate: YESTERDAY }, NOW);
    const list = {
      data: [
        { id: "g1", subtasks: [{ id: "a", startDate: TODAY }] },
        { id: "g0", subtasks: [{ id: "z", startDate: YESTERDAY }] },
      ],
    };
    expect(ids(withCreated(list, dated, NOW))).toEqual([
      ["g1", ["a"]],
      ["g0", [dated.id, "z"]],
    ]);
  });
});

describe("optimistic delete", () => {
  const list: ActionItemHierarchy = {
    data: [
      {
        id: "g1",
        subtasks: [{ id: "a", recordingId: "r1", parentId: "p1", actionType: "draft_email" }],
      },
      { id: "g2", subtasks: [{ id: "b", metadata: { type: "send_message" } }, { id: "c" }] },
    ],
  };

  it.each([
    ["a", { recording_id: "r1", parent_id: "p1", action_type: "draft_email" }],
    ["b", { recording_id: "", parent_id: "g2", action_type: "send_message" }],
    ["missing", { recording_id: "", parent_id: "", action_type: "" }],
  ])("reads the event's facts for %s", (id, facts) => {
    expect(deletedItemFacts(list, id)).toEqual(facts);
  });

  it("drops the group its last subtask leaves", () => {
    expect(ids(withDeleted(list, "a"))).toEqual([["g2", ["b", "c"]]]);
    expect(ids(withDeleted(list, "b"))).toEqual([
      ["g1", ["a"]],
      ["g2", ["c"]],
    ]);
  });
});

describe("optimistic update and completion", () => {
  const list: ActionItemHierarchy = {
    data: [
      { id: "g", subtasks: [{ id: "a", title: "Old", dueDate: "2025-03-05", labelId: "l1" }] },
    ],
  };

  it("writes only the named changes, a null due date as null", () => {
    const [item] = withUpdated(list, "a", { dueDate: null }, NOW).data[0]!.subtasks;
    expect(item).toEqual({
      id: "a",
      title: "Old",
      dueDate: null,
      labelId: "l1",
      updatedAt: NOW.toISOString(),
    });
  });

  it.each([
    [true, { status: "COMPLETED", isCompleted: true, completedAt: NOW.toISOString() }],
    [false, { status: "TODO", isCompleted: false, completedAt: null }],
  ])("completion %s", (completed, fields) => {
    const [item] = withCompletion(list, "a", completed, NOW).data[0]!.subtasks;
    expect(item).toMatchObject({ ...fields, updatedAt: NOW.toISOString() });
  });
});
