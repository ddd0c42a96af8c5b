import { renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useClickUpDefaultList } from "./useClickUpDefaultList";

function fakeService() {
  return {
    clickUpWorkspaces: vi.fn().mockResolvedValue([{ id: "w1", name: "Work" }]),
    clickUpSpaces: vi
      .fn()
      .mockResolvedValue([
        { id: "s1", name: "Space", lists: [{ id: "l1", name: "Inbox", folder_name: "F" }] },
      ]),
    clickUpLists: vi.fn().mockResolvedValue([]),
    saveClickUpDefaultList: vi.fn().mockResolvedValue(undefined),
  };
}

describe("useClickUpDefaultList", () => {
  it("fills in the only workspace, space and list of a fresh account without saving", async () => {
    const service = fakeService();
    const onSaved = vi.fn();
    const { result } = renderHook(() => useClickUpDefaultList({ id: "acc" }, onSaved, service));
    await waitFor(() => expect(result.current.listId).toBe("l1"));
    expect([result.current.workspaceId, result.current.spaceId]).toEqual(["w1", "s1"]);
    expect(service.clickUpLists).not.toHaveBeenCalled();
    expect(service.saveClickUpDefaultList).not.toHaveBeenCalled();
  });

  it("drops a saved space that is gone and saves only the list the user picks", async () => {
    const service = fakeService();
    service.clickUpSpaces.mockResolvedValue([
      { id: "s2", name: "A" },
      { id: "s3", name: "B" },
    ]);
    const onSaved = vi.fn();
    const account = {
      id: "acc",
      default_workspace_id: "w1",
      default_space_id: "gone",
      default_list_id: "l9",
    };
    const { result } = renderHook(() => useClickUpDefaultList(account, onSaved, service));
    await waitFor(() => expect(result.current.loading.spaces).toBe(false));
    expect([result.current.spaceId, result.current.listId]).toEqual(["", ""]);
    service.clickUpLists.mockResolvedValue([
      { id: "l2", name: "Todo" },
      { id: "l3", name: "Done" },
    ]);
    result.current.chooseSpace("s2");
    await waitFor(() => expect(result.current.lists).toHaveLength(2));
    await result.current.chooseList("l3");
    expect(service.saveClickUpDefaultList).toHaveBeenCalledWith({
      account_id: "acc",
      workspace_id: "w1",
      space_id: "s2",
      list_id: "l3",
    });
    await waitFor(() => expect(onSaved).toHaveBeenCalledTimes(1));
  });
});
