import { Loader2 } from "lucide-react";
import { useState } from "react";
import { writeText } from "@shell";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { userProfileService } from "../api/user-profile-service";
import {
  CHATGPT_URL,
  chatGptPromptUrl,
  MAX_PROMPT_URL_LENGTH,
  MEMORY_EXPORT_PROMPT,
} from "../lib/memory-export-prompt";
import { serverMessage } from "../lib/version-labels";

export interface MemoryImportDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

/** Brings the outside assistant's memory of the user into the profile memory. */
export function MemoryImportDialog({ isOpen, onClose }: MemoryImportDialogProps) {
  if (!isOpen) return null;
  return <OpenMemoryImportDialog onClose={onClose} />;
}

function OpenMemoryImportDialog({ onClose }: { onClose: () => void }) {
  const [pasted, setPasted] = useState("");
  const [saving, setSaving] = useState(false);
  const close = () => {
    if (!saving) onClose();
  };

  const openAssistant = async () => {
    const link = chatGptPromptUrl();
    let target = link;
    if (link.length > MAX_PROMPT_URL_LENGTH) {
      target = CHATGPT_URL;
      try {
        await writeText(MEMORY_EXPORT_PROMPT);
        toastSuccess("Prompt copied. Paste it into ChatGPT.");
      } catch {
        toastError('Prompt is too long for URL. Use "Copy prompt instead".');
      }
    }
    try {
      await openExternalUrl(target);
    } catch {
      toastError("Failed to open ChatGPT");
    }
  };
  const copyPrompt = async () => {
    try {
      await writeText(MEMORY_EXPORT_PROMPT);
      toastSuccess("Prompt copied");
    } catch {
      toastError("Failed to copy prompt");
    }
  };
  const save = async () => {
    const text = pasted.trim();
    if (!text) {
      toastError("Paste your ChatGPT memory export before saving");
      return;
    }
    setSaving(true);
    try {
      await userProfileService.importChatGptMemory(text);
      toastSuccess("ChatGPT memory imported");
      setSaving(false);
      onClose();
    } catch (failure) {
      toastError(serverMessage(failure, "Failed to import ChatGPT memory"));
      setSaving(false);
    }
  };

  return (
    <ModalFrame
      title="Import Memories from ChatGPT"
      onClose={close}
      panelClassName="max-w-xl gap-3"
    >
      <p className="text-sm text-neutral-600">
        <button
          type="button"
          disabled={saving}
          onClick={() => void openAssistant()}
          className="font-medium text-blue-600 underline"
        >
          Open ChatGPT
        </button>
        , send the message, copy the result, and paste it below.
      </p>
      <button
        type="button"
        disabled={saving}
        onClick={() => void copyPrompt()}
        className="self-start text-xs text-blue-600 underline"
      >
        Copy prompt instead
      </button>
      <textarea
        aria-label="ChatGPT result"
        placeholder="Paste ChatGPT result"
        value={pasted}
        disabled={saving}
        onChange={(event) => setPasted(event.target.value)}
        className="min-h-[260px] w-full resize-none rounded-lg border border-neutral-200 p-3 text-sm"
      />
      <div className="flex justify-end gap-2">
        <button
          type="button"
          disabled={saving}
          onClick={close}
          className="rounded-full border px-4 py-2 text-sm"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={saving}
          onClick={() => void save()}
          className="inline-flex items-center gap-2 rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-60"
        >
          {saving && <Loader2 size={14} className="animate-spin" aria-hidden />}
          Save
        </button>
      </div>
    </ModalFrame>
  );
}
