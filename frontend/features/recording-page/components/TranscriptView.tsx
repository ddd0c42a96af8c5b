import type { TabContentState } from "../../../shared/recording-content";
import type { TranscriptLine } from "../../summaries";
import { NotAvailableYet } from "./NotAvailableYet";

export interface TranscriptViewProps {
  recordingId: string;
  segments: TranscriptLine[];
  speakerNames: Map<string, string>;
  transcriptState: TabContentState;
  isGlobalProcessing: boolean;
  /** Shared pages show the transcript without any editing. */
  readOnly?: boolean;
}

/** The transcript tab's place; the transcript view takes it with these props. */
export function TranscriptView(_props: TranscriptViewProps) {
  return <NotAvailableYet what="The transcript view" />;
}
