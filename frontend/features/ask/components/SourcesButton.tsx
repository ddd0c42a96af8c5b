import { CheckSquare, Mic } from "lucide-react";
import { faviconUrl } from "../lib/ask-settings";
import { sourceCount, type AnswerSources } from "../lib/answer-sources";

export function SiteIcon({ host }: { host: string }) {
  return (
    <img
      src={faviconUrl(host)}
      alt=""
      className="h-4 w-4 rounded-full"
      referrerPolicy="no-referrer"
    />
  );
}

export function SourcesButton({
  sources,
  onClick,
}: {
  sources: AnswerSources;
  onClick: () => void;
}) {
  const count = sourceCount(sources);
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex items-center gap-1 rounded-full border border-neutral-200 px-2 py-0.5 text-xs"
    >
      {sources.recordings.length > 0 && <Mic size={12} />}
      {sources.actionItems.length > 0 && <CheckSquare size={12} />}
      {sources.webSources.slice(0, 3).map((page) => (
        <SiteIcon key={page.url} host={page.host} />
      ))}
      {count} {count === 1 ? "source" : "sources"}
    </button>
  );
}
