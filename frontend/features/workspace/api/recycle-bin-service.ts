// The backend's recycle bin: deleted recordings kept for a while before they are gone for good.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";

export interface RecycleBinItem {
  id: string;
  original_id: string;
  name?: string;
  deleted_at: string;
  duration?: number;
  days_remaining: number;
}

export interface RecycleBinList {
  items: RecycleBinItem[];
  total: number;
}

export interface RecycleBinListOptions {
  page?: number;
  limit?: number;
  resourceType?: string;
  cursor?: string;
}

export const recycleBinQueryKeys = {
  all: ["recycleBin"] as const,
  list: (page: number, limit: number) => ["recycleBin", "list", { page, limit }] as const,
  detailed: (page: number, limit: number) => ["recycleBin", "detailed", { page, limit }] as const,
};

// 0 and the empty text count as "not given", so they never reach the query.
function listQuery(options: RecycleBinListOptions): Record<string, unknown> {
  const given = (value: unknown) => (value === 0 || value === "" ? undefined : value);
  return {
    page: given(options.page),
    limit: given(options.limit),
    resource_type: given(options.resourceType),
    cursor: given(options.cursor),
  };
}

const BIN = "/api/v1/recycle-bin";

export class RecycleBinService {
  constructor(private readonly requester: Pick<NetworkRequester, "get" | "post" | "delete">) {}

  async listItems({ page, limit, resourceType }: RecycleBinListOptions = {}) {
    const query = listQuery({ page, limit, resourceType });
    return (await this.requester.get<RecycleBinList>(BIN, { query })).data;
  }

  async listItemsDetailed(options: RecycleBinListOptions = {}) {
    return (
      await this.requester.get<RecycleBinList>(`${BIN}/detailed`, { query: listQuery(options) })
    ).data;
  }

  async restoreItem(id: string) {
    return (await this.requester.post<unknown>(`${BIN}/${encodeURIComponent(id)}/restore`)).data;
  }

  async restoreRecordingById(recordingId: string) {
    const path = `${BIN}/recordings/${encodeURIComponent(recordingId)}/restore`;
    return (await this.requester.post<unknown>(path)).data;
  }

  async deleteItem(id: string): Promise<void> {
    await this.requester.delete(`${BIN}/${encodeURIComponent(id)}`);
  }

  async emptyRecycleBin(): Promise<number | undefined> {
    const { data } = await this.requester.delete<{ deleted_count?: number } | null>(BIN);
    return data?.deleted_count;
  }

  async bulkRestore(ids: string[]) {
    return (await this.requester.post<unknown>(`${BIN}/bulk-restore`, { body: { ids } })).data;
  }

  async bulkDelete(ids: string[]) {
    return (await this.requester.post<unknown>(`${BIN}/bulk-delete`, { body: { ids } })).data;
  }
}

export const recycleBinService = new RecycleBinService(networkRequester);
