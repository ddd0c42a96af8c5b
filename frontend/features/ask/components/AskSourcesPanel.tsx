import { ExternalLink, X } from "lucide-react";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import {
  cleanWebAddress,
  sourceCount,
  type AnswerSources,
  type WebSource,
} from "../lib/answer-sources";
import { SiteIcon } from "./SourcesButton";

const shortDay = (value: string) => {
  const ms = Date.parse(value);
  return Number.isNaN(ms)
    ? ""
    : new Date(ms).toLocaleDateString(undefined, { month: "short", day: "numeric" });
};
const withLabel = (heading: string, label?: string) =>
  label ? `${heading} for ${label}` : heading;

function webGroups(pages: WebSource[]): [string, WebSource[]][] {
  const groups = new Map<string, WebSource[]>();
  for (const page of pages) {
    const tool = page.sourceTool ?? "web_sources";
    groups.set(tool, [...(groups.get(tool) ?? []), page]);
  }
  const entries = [...groups.entries()];
  return [
    ...entries.filter(([tool]) => tool === "web_search"),
    ...entries.filter(([tool]) => tool !== "web_search"),
  ];
}

export function AskSourcesPanel({
  sources,
  onClose,
  onOpenRecording,
}: {
  sources: AnswerSources;
  onClose: () => void;
  onOpenRecording: (recordingId: string) => void;
}) {
  const count = sourceCount(sources);
  const open = (recordingId: string) => {
    onClose();
    onOpenRecording(recordingId);
  };
  const openPage = (page: WebSource) => {
    onClose();
    // Checked again here: only an http(s) address ever leaves the app.
    const url = cleanWebAddress(page.url);
    if (url) void openExternalUrl(url.href);
  };
  return (
    <aside
      className="flex h-full flex-col overflow-hidden bg-white"
      data-testid="ask-sources-panel"
    >
      <header className="flex items-center justify-between border-b border-neutral-200 px-4 py-3">
        <h2 className="font-medium">
          {count} {count === 1 ? "source" : "sources"}
        </h2>
        <button type="button" aria-label="Close sources" onClick={onClose}>
          <X size={16} />
        </button>
      </header>
      <div className="flex-1 space-y-5 overflow-y-auto p-4 text-sm">
        {sources.recordings.length > 0 && (
          <section>
            <h3 className="mb-2 font-medium">{withLabel("Meetings", sources.queries.meetings)}</h3>
            {sources.recordings.map((r) => (
              <button
                key={r.recordingId}
                type="button"
                onClick={() => open(r.recordingId)}
                className="mb-2 block w-full text-left"
              >
                <div className="font-medium">{r.title || "Untitled Recording"}</div>
                <div className="text-xs text-neutral-500">{shortDay(r.date)}</div>
                <div className="line-clamp-2 text-neutral-600">{r.snippet}</div>
              </button>
            ))}
          </section>
        )}
        {sources.actionItems.length > 0 && (
          <section>
            <h3 className="mb-2 font-medium">
              {withLabel("Action items", sources.queries.actionItems)}
            </h3>
            {sources.actionItems.map((task) =>
              task.recordingId ? (
                <button
                  key={task.id}
                  type="button"
                  onClick={() => open(task.recordingId!)}
                  className="mb-2 block w-full text-left"
                >
                  <div>{task.title}</div>
                  <div className="text-xs text-neutral-500">{task.recordingTitle}</div>
                </button>
              ) : (
                <div key={task.id} className="mb-2">
                  <div>{task.title}</div>
                  <div className="text-xs text-neutral-500">{task.recordingTitle}</div>
                </div>
              ),
            )}
          </section>
        )}
        {webGroups(sources.webSources).map(([tool, pages]) => (
          <section key={tool}>
            <h3 className="mb-2 font-medium">
              {withLabel("Web sources", sources.webQueries[tool])}
            </h3>
            {pages.map((page) => (
              <button
                key={page.url}
                type="button"
                onClick={() => openPage(page)}
                className="mb-2 block w-full text-left"
                title={page.url}
              >
                <div className="flex items-center gap-2 font-medium">
                  <SiteIcon host={page.host} />
                  {page.title || page.host}
                  <ExternalLink size={12} />
                </div>
                {page.title && <div className="text-xs text-neutral-500">{page.host}</div>}
                {page.snippet && (
                  <div className="line-clamp-4 text-neutral-600">{page.snippet}</div>
                )}
              </button>
            ))}
          </section>
        ))}
      </div>
    </aside>
  );
}
