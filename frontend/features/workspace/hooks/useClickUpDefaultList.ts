import { useEffect, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import {
  integrationsService,
  type ClickUpList,
  type ClickUpSpace,
  type ClickUpWorkspace,
  type IntegrationAccount,
} from "../api/integrations-service";

type Service = Pick<
  typeof integrationsService,
  "clickUpWorkspaces" | "clickUpSpaces" | "clickUpLists" | "saveClickUpDefaultList"
>;

// A choice that is still offered stays; a single offer is taken; otherwise nothing.
const keepOrOnly = <T extends { id: string }>(chosen: string, offered: T[]) =>
  offered.some((entry) => entry.id === chosen)
    ? chosen
    : offered.length === 1
      ? offered[0]!.id
      : "";

interface Fetched<T> {
  of: string;
  entries: T[];
}

/**
 * ClickUp's default list for exported items, starting from the account's saved choice. What is
 * filled in automatically is only shown; a list the user picks is saved at once.
 */
export function useClickUpDefaultList(
  account: IntegrationAccount,
  onSaved: () => void,
  service: Service = integrationsService,
) {
  const [workspaceChoice, setWorkspaceChoice] = useState(account.default_workspace_id ?? "");
  const [spaceChoice, setSpaceChoice] = useState(account.default_space_id ?? "");
  const [listChoice, setListChoice] = useState(account.default_list_id ?? "");
  const [workspaces, setWorkspaces] = useState<ClickUpWorkspace[] | null>(null);
  const [fetchedSpaces, setFetchedSpaces] = useState<Fetched<ClickUpSpace> | null>(null);
  const [fetchedLists, setFetchedLists] = useState<Fetched<ClickUpList> | null>(null);
  const [saving, setSaving] = useState(false);

  const workspaceId = workspaceChoice || (workspaces?.length === 1 ? workspaces[0]!.id : "");
  const spacesLoading = workspaceId !== "" && fetchedSpaces?.of !== workspaceId;
  const spaces = fetchedSpaces?.of === workspaceId ? fetchedSpaces.entries : [];
  const spaceId = !workspaceId ? "" : spacesLoading ? spaceChoice : keepOrOnly(spaceChoice, spaces);
  const listed = spaces.find((space) => space.id === spaceId)?.lists;
  const listsLoading = spaceId !== "" && !listed && fetchedLists?.of !== spaceId;
  const lists = listed ?? (fetchedLists?.of === spaceId ? fetchedLists.entries : []);
  const listId = !spaceId ? "" : listsLoading ? listChoice : keepOrOnly(listChoice, lists);

  useEffect(() => {
    let live = true;
    service
      .clickUpWorkspaces()
      .then((found) => live && setWorkspaces(found))
      .catch((error: unknown) => {
        console.error("Failed to fetch ClickUp workspaces:", error);
        if (live) setWorkspaces([]);
      });
    return () => {
      live = false;
    };
  }, [service]);

  useEffect(() => {
    if (!workspaceId) return;
    let live = true;
    void service
      .clickUpSpaces(workspaceId)
      .catch((error: unknown) => {
        console.error("Failed to fetch ClickUp spaces:", error);
        return [];
      })
      .then((entries) => live && setFetchedSpaces({ of: workspaceId, entries }));
    return () => {
      live = false;
    };
  }, [workspaceId, service]);

  const needsLists = spaceId !== "" && !spacesLoading && !listed;
  useEffect(() => {
    if (!needsLists) return;
    let live = true;
    void service
      .clickUpLists(spaceId)
      .catch((error: unknown) => {
        console.error("Failed to fetch ClickUp lists:", error);
        return [];
      })
      .then((entries) => live && setFetchedLists({ of: spaceId, entries }));
    return () => {
      live = false;
    };
  }, [needsLists, spaceId, service]);

  const chooseWorkspace = (id: string) => {
    setWorkspaceChoice(id);
    setSpaceChoice("");
    setListChoice("");
  };
  const chooseSpace = (id: string) => {
    setSpaceChoice(id);
    setListChoice("");
  };
  const chooseList = async (id: string) => {
    setListChoice(id);
    setSaving(true);
    try {
      await service.saveClickUpDefaultList({
        account_id: account.id,
        workspace_id: workspaceId || null,
        space_id: spaceId || null,
        list_id: id,
      });
      toastSuccess("Default list saved");
      onSaved();
    } catch (error) {
      console.error("Failed to save default list:", error);
      toastError("Failed to save default list");
    } finally {
      setSaving(false);
    }
  };

  return {
    workspaceId,
    spaceId,
    listId,
    workspaces: workspaces ?? [],
    spaces,
    lists,
    loading: { workspaces: workspaces === null, spaces: spacesLoading, lists: listsLoading },
    saving,
    chooseWorkspace,
    chooseSpace,
    chooseList,
  };
}
