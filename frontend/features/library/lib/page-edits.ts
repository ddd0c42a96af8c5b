import type { InfiniteData } from "@tanstack/react-query";
import type { RecordingListItem, RecordingPage } from "../../../shared/types/recording";

type Pages = InfiniteData<RecordingPage> | undefined;

/** Rewrites every loaded page's items; nothing loaded stays nothing. */
export function mapPageItems(
  data: Pages,
  edit: (items: RecordingListItem[]) => RecordingListItem[],
): Pages {
  if (!data) return data;
  return {
    ...data,
    pages: data.pages.map((page) =>
      Array.isArray(page?.data) ? { ...page, data: edit(page.data) } : page,
    ),
  };
}

export const withoutRecording = (data: Pages, id: string): Pages =>
  mapPageItems(data, (items) => items.filter((item) => item.id !== id));

export const patchRecording = (data: Pages, id: string, patch: Partial<RecordingListItem>): Pages =>
  mapPageItems(data, (items) =>
    items.map((item) => (item.id === id ? { ...item, ...patch } : item)),
  );
