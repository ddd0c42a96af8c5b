import { Bell, Copy, Loader2, Mail, MessageSquare, Pencil, X } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { DateTimePicker } from "../../../../shared/components/date-time/DateTimePicker";
import { ModalFrame } from "../../../../shared/components/ModalFrame";
import { copyText } from "../../../../shared/lib/copy-text";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import type { TaskProvider } from "../../api/integration-export";
import type { DefaultProviderByCategory } from "../../lib/action-categories";
import {
  ACTION_TYPE_LABELS,
  emailCopyText,
  formatDueDate,
  iconKind,
  toPickerValue,
  type ActionCard,
} from "../../lib/action-cards";
import { INTEGRATION_LABELS } from "../../lib/integration-flow";
import { ActionTypeIcon } from "../ActionTypeIcon";

export interface ActionReviewCardProps {
  action: ActionCard;
  onClose(): void;
  onOpenRecording(recordingId: string): void;
  onExport(provider: TaskProvider): Promise<boolean>;
  onUpdateDueDate(id: string, dueDate: string | null): void;
  defaultProviderByCategory: DefaultProviderByCategory;
  connected: TaskProvider[];
  exporting: boolean;
  variant?: "modal" | "side";
}

const KIND_ICONS = { draft_email: Mail, send_message: MessageSquare, create_reminder: Bell };

function dueOut(value: string): string | null {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? value : date.toISOString();
}

/** One action in full: its prepared text to copy, its due time, and where it can be sent. */
export function ActionReviewCard(props: ActionReviewCardProps) {
  const { action, onClose, connected, exporting, variant = "modal" } = props;
  const navigate = useNavigate();
  const payload = action.payload;
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState("");
  const [due, setDue] = useState<string | undefined>(undefined);
  const [exportingTo, setExportingTo] = useState<TaskProvider | null>(null);
  // Another item shown: editors off, texts from the item again.
  const [shownId, setShownId] = useState<string | null>(null);
  if (shownId !== action.id) {
    setShownId(action.id);
    setEditing(false);
    setDue(undefined);
  }
  const itemText =
    action.type === "send_message"
      ? (payload?.message?.body ?? "")
      : (payload?.reminder?.title ?? action.title);
  const shownText = editing ? text : itemText;
  const dueText =
    due ??
    (action.type === "create_reminder"
      ? (payload?.reminder?.dueDateTime ?? action.dueDate)
      : action.dueDate);
  const dueShown = formatDueDate(dueText);

  const copyCard = async () => {
    const body =
      action.type === "draft_email" && payload?.email
        ? emailCopyText(payload.email)
        : `${shownText}${dueShown ? `\nDue: ${dueShown}` : ""}`;
    const outcome = await copyText(body);
    if (outcome === "copied") toastSuccess("Copied");
    else if (outcome === "unavailable") toastError("Copy not available");
    else {
      console.error("Failed to copy");
      toastError("Unable to copy");
    }
  };
  const setDueFromPicker = (value: string) => {
    setDue(value);
    props.onUpdateDueDate(action.id, dueOut(value));
  };
  const exportTo = async (provider: TaskProvider) => {
    setExportingTo(provider);
    const done = await props.onExport(provider);
    setExportingTo(null);
    if (done && variant === "modal") onClose();
  };

  const KindIcon = KIND_ICONS[action.type];
  const copyLabel = {
    draft_email: "Copy email",
    send_message: "Copy message",
    create_reminder: "Copy reminder",
  }[action.type];
  const body = (
    <div className="flex flex-col gap-4 p-4 text-sm">
      <div className="flex items-start gap-3">
        <ActionTypeIcon
          actionType={iconKind(action)}
          defaultProviderByCategory={props.defaultProviderByCategory}
          size={40}
        />
        <div className="min-w-0 flex-1">
          <p className="font-medium">{action.title}</p>
          <div className="mt-1 flex flex-wrap gap-1 text-xs">
            <span className="flex items-center gap-1 rounded bg-neutral-100 px-1.5">
              <KindIcon className="h-3 w-3" aria-hidden />
              {ACTION_TYPE_LABELS[action.type]}
            </span>
            {dueShown && <span className="rounded bg-amber-50 px-1.5">{dueShown}</span>}
            {action.priority && (
              <span className="rounded bg-neutral-100 px-1.5">
                {`${action.priority.charAt(0).toUpperCase()}${action.priority.slice(1).toLowerCase()} Priority`}
              </span>
            )}
          </div>
        </div>
      </div>
      {action.meetingTitle && action.recordingId && (
        <button
          type="button"
          className="self-start text-xs text-blue-700"
          onClick={() => props.onOpenRecording(action.recordingId!)}
        >
          {action.meetingTitle}
        </button>
      )}
      <section className="rounded-lg border border-neutral-200 p-3">
        <div className="mb-2 flex items-center gap-2">
          <span className="flex-1 text-xs font-semibold uppercase text-neutral-500">
            {
              { draft_email: "Draft Email", send_message: "Message", create_reminder: "Reminder" }[
                action.type
              ]
            }
          </span>
          <button type="button" aria-label={copyLabel} onClick={() => void copyCard()}>
            <Copy className="h-4 w-4" aria-hidden />
          </button>
          {action.type !== "draft_email" && (
            <button
              type="button"
              aria-label={action.type === "send_message" ? "Edit message" : "Edit reminder"}
              aria-pressed={editing}
              onClick={() => {
                if (!editing) setText(itemText);
                setEditing(!editing);
              }}
            >
              <Pencil className="h-4 w-4" aria-hidden />
            </button>
          )}
        </div>
        {action.type === "draft_email" ? (
          <>
            {(["to", "cc", "subject"] as const).map((field) => {
              const value = payload?.email?.[field];
              const shown = Array.isArray(value) ? value.join(", ") : value;
              return shown ? (
                <p key={field} className="text-xs">
                  <span className="text-neutral-500">
                    {{ to: "To", cc: "CC", subject: "Subject" }[field]}:{" "}
                  </span>
                  {shown}
                </p>
              ) : null;
            })}
            {(payload?.email?.to || payload?.email?.cc || payload?.email?.subject) &&
              payload?.email?.body && <hr className="my-2" />}
            <p className="whitespace-pre-wrap">
              {payload?.email?.body || "No email body provided."}
            </p>
          </>
        ) : editing ? (
          <div className="flex flex-col gap-2">
            {action.type === "send_message" ? (
              <textarea
                aria-label="Message"
                rows={4}
                value={text}
                onChange={(event) => setText(event.target.value)}
                className="rounded border border-neutral-300 p-1"
              />
            ) : (
              <input
                aria-label="Reminder"
                value={text}
                onChange={(event) => setText(event.target.value)}
                className="rounded border border-neutral-300 p-1"
              />
            )}
            <DateTimePicker
              value={toPickerValue(dueText)}
              onChange={setDueFromPicker}
              placeholder="Due date & time (optional)"
            />
          </div>
        ) : (
          <>
            <p className="whitespace-pre-wrap">
              {shownText || (action.type === "send_message" ? "No message body provided." : "")}
            </p>
            {dueShown && <p className="text-xs text-neutral-500">{dueShown}</p>}
          </>
        )}
      </section>
      {connected.length > 0 ? (
        <div>
          <p className="mb-1 text-xs font-semibold text-neutral-500">Export to</p>
          <div className="flex flex-wrap gap-2">
            {connected.map((provider) => (
              <button
                key={provider}
                type="button"
                disabled={exporting}
                onClick={() => void exportTo(provider)}
                className="flex items-center gap-1 rounded-lg border border-neutral-300 px-3 py-1.5 disabled:opacity-60"
              >
                {exportingTo === provider && (
                  <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
                )}
                {INTEGRATION_LABELS[provider]}
              </button>
            ))}
          </div>
        </div>
      ) : (
        <button
          type="button"
          className="self-start rounded-lg border border-neutral-300 px-3 py-1.5"
          onClick={() => {
            onClose();
            void navigate("/app/settings/integrations");
          }}
        >
          Connect integrations in Settings
        </button>
      )}
    </div>
  );
  if (variant === "side") {
    return (
      <aside
        aria-label="Review"
        className="flex h-full w-[400px] flex-col border-l border-neutral-200 bg-white"
      >
        <header className="flex items-center border-b border-neutral-100 px-4 py-3">
          <h2 className="flex-1 font-semibold">Review</h2>
          <button type="button" aria-label="Close" onClick={onClose}>
            <X className="h-4 w-4" aria-hidden />
          </button>
        </header>
        <div className="min-h-0 flex-1 overflow-y-auto">{body}</div>
      </aside>
    );
  }
  return (
    <ModalFrame title="Review" onClose={onClose} panelClassName="max-w-lg">
      <div className="min-h-0 flex-1 overflow-y-auto">{body}</div>
    </ModalFrame>
  );
}
