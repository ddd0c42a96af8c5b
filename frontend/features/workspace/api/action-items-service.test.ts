import { describe, expect, it } from "vitest";
import { NetworkRequester } from "../../../shared/api/network-requester";
import { ActionItemsService } from "./action-items-service";

function serviceWithLog() {
  const sent: { call: string; body: unknown }[] = [];
  const requester = new NetworkRequester({
    baseUrl: "https://api.murvel.test",
    identity: { hasUser: () => false, getIdToken: async () => "" },
    track: () => undefined,
    transport: async (url, init) => {
      const { pathname, search } = new URL(url);
      sent.push({
        call: `${init.method} ${pathname}${search}`,
        body: typeof init.body === "string" ? JSON.parse(init.body) : undefined,
      });
      return new Response(JSON.stringify({ data: { id: "x" } }), { status: 200 });
    },
  });
  return { service: new ActionItemsService(requester), sent };
}

const BASE = "/api/v1/global-action-items";

describe("ActionItemsService request shapes", () => {
  it.each<[string, (s: ActionItemsService) => Promise<unknown>, string, unknown]>([
    [
      "list defaults",
      (s) => s.fetchActionItems({}),
      `GET ${BASE}/hierarchy?limit=100&offset=0`,
      undefined,
    ],
    [
      "list filters renamed",
      (s) =>
        s.fetchActionItems({
          limit: 5,
          startDate: "2025-03-01",
          endDate: "2025-03-31",
          recordingId: "r1",
          status: "",
        }),
      `GET ${BASE}/hierarchy?limit=5&offset=0&start_date=2025-03-01&end_date=2025-03-31&recordingId=r1`,
      undefined,
    ],
    [
      "search keeps camel-case dates and trims",
      (s) => s.searchActionItems("  call ", { startDate: "2025-03-01" }),
      `GET ${BASE}/search?query=call&limit=100&offset=0&startDate=2025-03-01`,
      undefined,
    ],
    ["complete", (s) => s.toggleCompletion("a", true), `PATCH ${BASE}/a/complete`, {}],
    ["uncomplete", (s) => s.toggleCompletion("a", false), `PATCH ${BASE}/a`, { status: "TODO" }],
    [
      "create leaves out empties but keeps requiresMeeting false",
      (s) =>
        s.createActionItem({
          title: "T",
          description: "",
          labels: [],
          requiresMeeting: false,
          parentId: "p",
        }),
      `POST ${BASE}`,
      { title: "T", parentId: "p", requiresMeeting: false },
    ],
    [
      "update with nothing sends {}",
      (s) => s.updateActionItem("a", { title: "", dueDate: null }),
      `PATCH ${BASE}/a`,
      {},
    ],
    [
      "update renames labelId",
      (s) => s.updateActionItem("a", { title: "New", labelId: "l1", dueDate: "2025-03-05" }),
      `PATCH ${BASE}/a`,
      { title: "New", label_id: "l1", dueDate: "2025-03-05" },
    ],
    [
      "remove label encodes / and blank",
      (s) => s.removeLabel("a", "to do/now"),
      `DELETE ${BASE}/a/labels/to%20do%2Fnow`,
      undefined,
    ],
    [
      "ids are encoded in paths",
      (s) => s.deleteActionItem("a/../b"),
      `DELETE ${BASE}/a%2F..%2Fb`,
      undefined,
    ],
    ["labels", (s) => s.fetchLabels("wo"), `GET ${BASE}/labels?limit=10&query=wo`, undefined],
    ["create label", (s) => s.createLabel("Work"), `POST ${BASE}/labels/create`, { label: "Work" }],
  ])("%s", async (_case, act, call, body) => {
    const { service, sent } = serviceWithLog();
    await act(service);
    expect(sent).toEqual([{ call, body }]);
  });

  it("answers the body's data for item changes", async () => {
    const { service } = serviceWithLog();
    await expect(service.createActionItem({ title: "T" })).resolves.toEqual({ id: "x" });
    await expect(service.removeLabel("a", "b")).resolves.toBe(true);
  });
});
