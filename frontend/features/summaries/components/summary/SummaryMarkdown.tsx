import { ChevronDown, User } from "lucide-react";
import type { SpeakerAlias } from "../../../../shared/recording-content";
import { SafeMarkdown } from "../../safe-content";

export interface SummaryMarkdownProps {
  markdownText: string;
  speakerAliases?: SpeakerAlias[];
}

function SpeakerChip({ name }: { name: string }) {
  return (
    <span
      className="mx-0.5 inline-flex cursor-pointer items-center gap-1 rounded-full bg-neutral-100 px-2 py-0.5 align-baseline text-sm font-semibold"
      data-speaker-chip
    >
      <User size={12} aria-hidden />
      {name}
      <ChevronDown size={12} aria-hidden />
    </span>
  );
}

/** A summary's Markdown, with speaker names in bold drawn as chips. */
export function SummaryMarkdown({ markdownText, speakerAliases }: SummaryMarkdownProps) {
  const aliases = new Set(speakerAliases?.map((entry) => entry.alias));
  return (
    <SafeMarkdown
      markdown={markdownText}
      className="text-[15px] text-neutral-800"
      renderStrong={
        aliases.size > 0
          ? (text) => (aliases.has(text) ? <SpeakerChip name={text} /> : undefined)
          : undefined
      }
    />
  );
}
