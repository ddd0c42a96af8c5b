import { parseServerDate } from "./formatters";
import type { SummaryActionItem } from "./action-items";

/** The checklist rows of one item, and whether its own title shows above them. */
export function actionItemRows(
  item: SummaryActionItem,
  renderSelfAsRowWhenNoChildren: boolean,
): { rows: SummaryActionItem[]; showHeading: boolean } {
  if (item.children.length > 0) return { rows: item.children, showHeading: true };
  if (renderSelfAsRowWhenNoChildren)
    return { rows: [{ ...item, id: `${item.id}-self` }], showHeading: false };
  return { rows: [], showHeading: true };
}

/** 'Mar 1, 2:05 PM' in local time; a date that cannot be read shows nothing. */
export function formatDueDate(value: string | undefined): string {
  const date = parseServerDate(value);
  if (!date || Number.isNaN(date.getTime())) return "";
  return date
    .toLocaleString("en-US", { month: "short", day: "numeric", hour: "numeric", minute: "2-digit" })
    .replace(/\u202f/g, " ");
}
