import { useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";

export interface ConversationParts {
  summary: boolean;
  transcript: boolean;
  actionItems: boolean;
  mindMap: boolean;
}

export interface DownloadConversationDialogProps {
  available: ConversationParts;
  onCancel(): void;
  onDownload(format: string, parts: ConversationParts): void;
}

const FORMATS = ["pdf", "docx", "txt", "md"];
const SWITCHES: Array<[keyof ConversationParts, string]> = [
  ["summary", "Summary"],
  ["transcript", "Transcript"],
  ["actionItems", "Action Items"],
  ["mindMap", "Mind Map"],
];

/** Chooses the format and the parts of a recording's notes to download; what is missing is off. */
export function DownloadConversationDialog({
  available,
  onCancel,
  onDownload,
}: DownloadConversationDialogProps) {
  const [format, setFormat] = useState("pdf");
  const [parts, setParts] = useState<ConversationParts>(available);
  const any = Object.values(parts).some(Boolean);
  return (
    <ModalFrame
      title="Download Conversation"
      description="Choose which items to download."
      onClose={onCancel}
      panelClassName="max-w-sm"
      closeButton={false}
    >
      <div className="flex flex-col gap-4">
        <div className="flex items-center gap-2 text-sm">
          <span>Format:</span>
          {FORMATS.map((value) => (
            <button
              key={value}
              type="button"
              aria-pressed={format === value}
              onClick={() => setFormat(value)}
              className={`rounded-full border px-2 py-0.5 text-xs uppercase ${format === value ? "border-neutral-900 bg-neutral-900 text-white" : "border-neutral-200"}`}
            >
              {value}
            </button>
          ))}
        </div>
        <div className="flex flex-col gap-2">
          {SWITCHES.map(([key, label]) => (
            <label
              key={key}
              className={`flex items-center justify-between text-sm ${available[key] ? "" : "opacity-50"}`}
            >
              {label}
              <input
                type="checkbox"
                role="switch"
                disabled={!available[key]}
                checked={parts[key]}
                onChange={() => setParts({ ...parts, [key]: !parts[key] })}
              />
            </label>
          ))}
        </div>
        <div className="flex justify-end gap-2">
          <button
            type="button"
            onClick={onCancel}
            className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
          >
            Cancel
          </button>
          <button
            type="button"
            disabled={!any}
            onClick={() => onDownload(format, parts)}
            className="rounded-full bg-neutral-900 px-4 py-2 text-sm text-white disabled:opacity-40"
          >
            Download
          </button>
        </div>
      </div>
    </ModalFrame>
  );
}
