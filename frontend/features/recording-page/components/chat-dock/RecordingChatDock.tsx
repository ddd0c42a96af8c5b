import {
  FileText,
  History,
  Maximize2,
  Minimize2,
  Sparkles,
  X,
  type LucideIcon,
} from "lucide-react";
import {
  RecordingAskMurvelTab,
  SUMMARY_REWRITE_PRESETS,
  type RecordingChatState,
  type SummaryRewriteHandlers,
  type SummaryRewritePreset,
} from "../../../recording-chat";
import type { ChatDockState } from "../../hooks/useChatDock";

const PRESET_ICONS: Record<SummaryRewritePreset["icon"], LucideIcon> = {
  interview: FileText,
  detailed: Sparkles,
  rewrite: History,
};

export interface RecordingChatDockProps {
  recordingId: string;
  recordingTitle: string;
  chat: RecordingChatState;
  dock: ChatDockState;
  summaryMarkdown: string;
  isRecordingProcessing: boolean;
  isTranscriptionUnavailable: boolean;
  rewrite: Required<SummaryRewriteHandlers>;
  isRewriteRunning: boolean;
  onOpenSummaryHistory: () => void;
}

function HeaderButton({
  label,
  icon: Icon,
  onClick,
}: {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="inline-flex items-center gap-1 rounded-full px-2 py-1 text-xs text-neutral-600 hover:bg-neutral-100"
    >
      <Icon size={12} aria-hidden /> {label}
    </button>
  );
}

/** The full panel of the page's chat, as the overlay or the full-screen view shows it. */
export function ChatFullPanel(props: RecordingChatDockProps & { fullscreen: boolean }) {
  const { recordingId, recordingTitle, chat, dock, fullscreen } = props;
  return (
    <section
      aria-label={fullscreen ? "Chat full screen" : "Chat"}
      className={`flex min-h-0 flex-col gap-3 bg-white p-4 ${fullscreen ? "h-[calc(100vh-12rem)]" : "h-[496px] w-full max-w-3xl rounded-2xl shadow-2xl"}`}
      data-testid={fullscreen ? "chat-fullscreen" : "chat-overlay"}
    >
      <header className="flex items-center justify-between gap-2">
        <h2 className="truncate text-sm font-medium text-neutral-900">{recordingTitle}</h2>
        <div className="flex items-center gap-1">
          <HeaderButton
            label="Summary history"
            icon={History}
            onClick={props.onOpenSummaryHistory}
          />
          {fullscreen ? (
            <HeaderButton
              label="Exit fullscreen"
              icon={Minimize2}
              onClick={() => dock.setPlacement("overlay")}
            />
          ) : (
            <>
              <HeaderButton
                label="Expand"
                icon={Maximize2}
                onClick={() => dock.setPlacement("fullscreen")}
              />
              <HeaderButton
                label="Close chat"
                icon={X}
                onClick={() => dock.setPlacement("collapsed")}
              />
            </>
          )}
        </div>
      </header>
      <div className="min-h-0 flex-1">
        <RecordingAskMurvelTab
          recordingId={recordingId}
          chatState={chat}
          isRecordingProcessing={props.isRecordingProcessing}
          isTranscriptionUnavailable={props.isTranscriptionUnavailable}
          isSummaryRewrite={dock.rewriteMode}
          onSummaryRewriteChange={dock.setRewriteMode}
          prefillMessage={dock.prefill?.text ?? null}
          autoSendPrefill={dock.prefill?.autoSend ?? false}
          onPrefillConsumed={dock.clearPrefill}
          rewriteContext={props.summaryMarkdown}
          {...props.rewrite}
        />
      </div>
    </section>
  );
}

/**
 * The bottom bar of the page's chat and its overlay. The bar stays mounted in every placement,
 * so a rewrite started from it runs on when the chat is opened.
 */
export function RecordingChatDock(props: RecordingChatDockProps) {
  const { recordingId, chat, dock, isRewriteRunning } = props;
  return (
    <>
      <div
        className={`sticky bottom-4 z-20 mt-6 flex flex-col gap-2 ${dock.placement === "fullscreen" ? "hidden" : ""}`}
        data-testid="chat-dock-bar"
      >
        {dock.rewriteMode && !isRewriteRunning && (
          <div className="flex flex-wrap gap-2" role="group" aria-label="Rewrite presets">
            {SUMMARY_REWRITE_PRESETS.map((preset) => {
              const Icon = PRESET_ICONS[preset.icon];
              return (
                <button
                  key={preset.label}
                  type="button"
                  onClick={() => dock.setPrefill({ text: preset.prompt, autoSend: true })}
                  className="inline-flex items-center gap-1 rounded-full border border-neutral-200 bg-white px-3 py-1 text-xs text-neutral-700 shadow-sm hover:bg-neutral-50"
                >
                  <Icon size={12} aria-hidden /> {preset.label}
                </button>
              );
            })}
          </div>
        )}
        <RecordingAskMurvelTab
          // Another recording's rewrite ends with its panel.
          key={recordingId}
          recordingId={recordingId}
          chatState={chat}
          inputOnly
          isRecordingProcessing={props.isRecordingProcessing}
          isTranscriptionUnavailable={props.isTranscriptionUnavailable}
          isSummaryRewrite={dock.rewriteMode}
          onSummaryRewriteChange={dock.setRewriteMode}
          prefillMessage={dock.placement === "collapsed" ? (dock.prefill?.text ?? null) : null}
          autoSendPrefill={dock.prefill?.autoSend ?? false}
          onPrefillConsumed={dock.clearPrefill}
          onExpandRequest={(text) => dock.expand(text, false)}
          onSendAndExpand={(text) => dock.expand(text, true)}
          rewriteContext={props.summaryMarkdown}
          {...props.rewrite}
        />
      </div>
      {dock.placement === "overlay" && (
        <div
          className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6"
          role="presentation"
          onMouseDown={(event) => {
            if (event.target === event.currentTarget) dock.setPlacement("collapsed");
          }}
        >
          <ChatFullPanel {...props} fullscreen={false} />
        </div>
      )}
    </>
  );
}
