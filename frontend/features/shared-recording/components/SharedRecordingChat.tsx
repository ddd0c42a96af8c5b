import { useEffect, useRef, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { RecordingAskMurvelTab, useRecordingChat } from "../../recording-chat";

export interface SharedRecordingChatProps {
  recordingId: string;
  shareToken: string;
  title: string;
  isRecordingProcessing: boolean;
  isTranscriptionUnavailable: boolean;
}

/**
 * The chat bar at the foot of a shared recording, and the panel it opens. Both show the one
 * conversation held here, which this browser keeps under the link.
 */
export function SharedRecordingChat({
  recordingId,
  shareToken,
  title,
  isRecordingProcessing,
  isTranscriptionUnavailable,
}: SharedRecordingChatProps) {
  const chat = useRecordingChat({ recordingId, shareToken });
  const [open, setOpen] = useState(false);
  const body = useRef<HTMLDivElement>(null);
  // The panel opens for typing: its box takes the cursor.
  useEffect(() => {
    if (open) body.current?.querySelector("textarea")?.focus();
  }, [open]);
  const shared = {
    recordingId,
    shareToken,
    chatState: chat,
    isRecordingProcessing,
    isTranscriptionUnavailable,
    showSummaryRewriteToggle: false,
  };

  return (
    <>
      <div className="sticky bottom-4 z-20 mx-auto mt-8 w-full max-w-xl">
        <RecordingAskMurvelTab
          {...shared}
          inputOnly
          onExpandRequest={() => setOpen(true)}
          onSendAndExpand={(text) => {
            setOpen(true);
            void chat.sendMessage(text);
          }}
        />
      </div>
      {open && (
        <ModalFrame
          title={title || "Untitled Recording"}
          label="Ask Murvel"
          closeLabel="Close chat"
          onClose={() => setOpen(false)}
          panelClassName="h-full max-h-[496px] max-w-[768px]"
          // The bar had the focus, and would open the panel again on getting it back.
          returnFocus={false}
          testId="shared-chat"
        >
          <div ref={body} className="min-h-0 flex-1">
            <RecordingAskMurvelTab {...shared} />
          </div>
        </ModalFrame>
      )}
    </>
  );
}
