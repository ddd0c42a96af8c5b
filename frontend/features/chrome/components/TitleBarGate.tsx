import { useLocation } from "react-router";
import { TitleBar, type TitleBarRecording } from "./TitleBar";
import { showsTitleBar } from "../lib/title-bar-gate";

interface TitleBarGateProps {
  /** The recorder sync's connection state, handed in by the app. */
  recorderConnection?: string;
  /** The recording's state and controls, where recordings can be made. */
  recording?: TitleBarRecording;
}

export function TitleBarGate({ recorderConnection, recording }: TitleBarGateProps) {
  const { pathname } = useLocation();
  return showsTitleBar(pathname) ? (
    <TitleBar recorderConnection={recorderConnection} recording={recording} />
  ) : null;
}
