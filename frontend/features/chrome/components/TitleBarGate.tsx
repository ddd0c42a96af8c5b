import type { ReactNode } from "react";
import { useLocation } from "react-router";
import { TitleBar, type FilterPopoverProps, type TitleBarRecording } from "./TitleBar";
import { showsTitleBar } from "../lib/title-bar-gate";

interface TitleBarGateProps {
  /** The recorder sync's connection state, handed in by the app. */
  recorderConnection?: string;
  /** The recording's state and controls, where recordings can be made. */
  recording?: TitleBarRecording;
  /** The library's filter editor, behind the bar's Filter button. */
  renderFilterPopover?(props: FilterPopoverProps): ReactNode;
}

export function TitleBarGate({
  recorderConnection,
  recording,
  renderFilterPopover,
}: TitleBarGateProps) {
  const { pathname } = useLocation();
  return showsTitleBar(pathname) ? (
    <TitleBar
      recorderConnection={recorderConnection}
      recording={recording}
      renderFilterPopover={renderFilterPopover}
    />
  ) : null;
}
