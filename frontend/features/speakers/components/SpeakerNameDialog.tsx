import { useEffect, useRef, useState } from "react";
import type { RenameScope, SuggestedName } from "../api/transcript-edit-api";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { ScopeChoice } from "./ScopeChoice";

export interface SpeakerNameDialogProps {
  open: boolean;
  title: string;
  confirmLabel: string;
  initialName?: string;
  error?: string | null;
  isSaving?: boolean;
  suggestedNames?: SuggestedName[];
  speakerLabel?: string;
  showScopeOptions?: boolean;
  onConfirm: (name: string, scope?: RenameScope) => void;
  onCancel: () => void;
}

/** Name or rename a speaker, with the AI's suggestions and, where it matters, a scope. */
export function SpeakerNameDialog(props: SpeakerNameDialogProps) {
  // Mounted afresh on each opening: the field takes the initial name, the scope "recording".
  if (!props.open) return null;
  return <OpenNameDialog {...props} />;
}

export function canConfirmName(name: string, initialName: string, isSaving: boolean): boolean {
  const trimmed = name.trim();
  if (trimmed === "" || isSaving) return false;
  return initialName.trim() === "" || trimmed !== initialName.trim();
}

function OpenNameDialog({
  title,
  confirmLabel,
  initialName = "",
  error,
  isSaving = false,
  suggestedNames = [],
  speakerLabel,
  showScopeOptions = false,
  onConfirm,
  onCancel,
}: SpeakerNameDialogProps) {
  const [name, setName] = useState(initialName);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  const [scope, setScope] = useState<RenameScope>("recording");
  const suggestions = suggestedNames.filter(
    (entry) => !speakerLabel || entry.speakerLabel === speakerLabel,
  );
  const enabled = canConfirmName(name, initialName, isSaving);
  const confirm = () => {
    if (enabled) onConfirm(name.trim(), showScopeOptions ? scope : undefined);
  };
  const scopes: { id: RenameScope; title: string; detail: string }[] = [
    {
      id: "recording",
      title: "Edit In This Summary",
      detail: "Update the speaker name only in this summary",
    },
    {
      id: "global",
      title: "Edit In All Summaries",
      detail: "Update the speaker name across all summaries",
    },
  ];
  return (
    <ModalFrame portal title={title} onClose={onCancel}>
      <label className="mb-1 text-sm font-medium text-neutral-800" htmlFor="speaker-name-field">
        Speaker Name
      </label>
      <input
        id="speaker-name-field"
        ref={field}
        value={name}
        placeholder="For e.g John"
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            confirm();
          }
        }}
        className="rounded-xl border border-neutral-200 px-3 py-2 text-sm outline-none focus:border-neutral-900"
      />
      {error && (
        <p role="alert" className="mt-1 text-sm text-red-600">
          {error}
        </p>
      )}
      {suggestions.length > 0 && (
        <div className="mt-4">
          <h3 className="mb-2 text-xs font-medium text-neutral-500 uppercase">AI suggestions</h3>
          <div className="flex flex-wrap gap-2">
            {suggestions.map((entry) => (
              <button
                key={`${entry.speakerLabel}:${entry.name}`}
                type="button"
                onClick={() => setName(entry.name)}
                className="rounded-full border border-neutral-200 px-3 py-1 text-xs text-neutral-800 hover:bg-neutral-50"
              >
                {entry.name}
              </button>
            ))}
          </div>
        </div>
      )}
      {showScopeOptions && (
        <ScopeChoice<RenameScope>
          name="rename-scope"
          options={scopes}
          value={scope}
          onChange={setScope}
          className="mt-4"
        />
      )}
      <button
        type="button"
        disabled={!enabled}
        onClick={confirm}
        className="mt-5 self-end rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
      >
        {isSaving ? "Saving..." : confirmLabel}
      </button>
    </ModalFrame>
  );
}
