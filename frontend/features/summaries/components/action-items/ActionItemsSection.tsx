import { CalendarPlus, ListChecks } from "lucide-react";
import { Fragment } from "react";
import { useAuth } from "../../../auth";
import {
  ErrorState,
  LoadingState,
  type TabContentState,
} from "../../../../shared/recording-content";
import { ActionTypeIcon, useAppDefaults, type DefaultProviderByCategory } from "../../../workspace";
import type { SummaryActionItem } from "../../lib/action-items";
import { actionItemRows, formatDueDate } from "../../lib/action-item-rows";
import { AnimatedEmptyState } from "../animation/AnimatedEmptyState";
import { ActionPreviewBubble } from "./ActionPreviewBubble";

export const NO_ACTION_ANIMATION = "/animations/no_action.riv";
const NO_ACTION_PICTURE = "/animations/no_action.svg";

export interface ActionItemsSectionProps {
  actionItems: SummaryActionItem[];
  onAddToCalendar?: (row: SummaryActionItem) => void;
  generationState: TabContentState;
  isGlobalProcessing?: boolean;
  isReadOnly?: boolean;
  renderSelfAsRowWhenNoChildren?: boolean;
}

export function ActionItemsSection({
  actionItems,
  onAddToCalendar,
  generationState,
  isGlobalProcessing = false,
  isReadOnly = false,
  renderSelfAsRowWhenNoChildren = true,
}: ActionItemsSectionProps) {
  const { user } = useAuth();
  const defaults = useAppDefaults(user?.uid);

  if (actionItems.length === 0) {
    if (isGlobalProcessing || generationState === "processing") {
      return (
        <LoadingState
          title="Identifying action items"
          description="We're pulling out next steps, owners, and due dates from your recording."
        />
      );
    }
    if (generationState === "error") {
      return (
        <ErrorState
          title="Action items unavailable"
          description="We couldn't finish extracting follow-ups from this conversation."
        />
      );
    }
    return (
      <AnimatedEmptyState
        animationSrc={NO_ACTION_ANIMATION}
        title="No action items found"
        description="We'll list tasks and follow-ups here once the AI finishes processing."
        fallback={<img src={NO_ACTION_PICTURE} alt="" width={140} height={140} />}
      />
    );
  }

  return (
    <section className="flex flex-col gap-4" aria-label="Action items">
      <h3 className="flex items-center gap-2 text-xs font-semibold tracking-wider text-neutral-500">
        <ListChecks size={16} aria-hidden /> NEXT STEPS
      </h3>
      {actionItems.map((item) => {
        const { rows, showHeading } = actionItemRows(item, renderSelfAsRowWhenNoChildren);
        return (
          <div key={item.id} className="flex flex-col gap-2" data-testid="action-item">
            {showHeading && (
              <div>
                <h4 className="font-semibold text-neutral-900">{item.title}</h4>
                {item.description && <p className="text-sm text-neutral-600">{item.description}</p>}
              </div>
            )}
            {rows.length > 0 && (
              <ul className="rounded-2xl border border-neutral-200 bg-white">
                {rows.map((row, i) => (
                  <Fragment key={row.id}>
                    {i > 0 && (
                      <li aria-hidden className="mx-4 border-t border-dashed border-neutral-200" />
                    )}
                    <ActionRow
                      row={row}
                      defaults={defaults}
                      readOnly={isReadOnly}
                      onAddToCalendar={onAddToCalendar}
                    />
                  </Fragment>
                ))}
              </ul>
            )}
          </div>
        );
      })}
    </section>
  );
}

function ActionRow({
  row,
  defaults,
  readOnly,
  onAddToCalendar,
}: {
  row: SummaryActionItem;
  defaults: DefaultProviderByCategory;
  readOnly: boolean;
  onAddToCalendar?: (row: SummaryActionItem) => void;
}) {
  const due = formatDueDate(row.dueDate);
  return (
    <li className="flex items-start gap-3 p-4" data-testid="action-row">
      <input type="checkbox" disabled={readOnly} aria-label={row.title} className="mt-1 h-4 w-4" />
      <ActionTypeIcon actionType={row.actionType} defaultProviderByCategory={defaults} size={32} />
      <div className="min-w-0 flex-1">
        <p className={row.preview ? "truncate font-medium" : "font-medium"}>{row.title}</p>
        {row.preview && <ActionPreviewBubble text={row.preview} />}
        {row.description && row.description !== row.preview && (
          <p className="mt-1 text-sm text-neutral-600">{row.description}</p>
        )}
        {due && <p className="mt-1 text-xs text-neutral-500">{due}</p>}
      </div>
      {onAddToCalendar && (
        <button
          type="button"
          onClick={() => onAddToCalendar(row)}
          className="flex shrink-0 items-center gap-1 rounded-full border border-neutral-200 px-3 py-1 text-xs hover:bg-neutral-50"
        >
          <CalendarPlus size={14} aria-hidden /> Add to Calendar
        </button>
      )}
    </li>
  );
}
