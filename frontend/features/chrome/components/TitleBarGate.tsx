import { useLocation } from "react-router";
import { TitleBar } from "./TitleBar";
import { showsTitleBar } from "../lib/title-bar-gate";

/** `recorderConnection`: the recorder sync's connection state, handed in by the app. */
export function TitleBarGate({ recorderConnection }: { recorderConnection?: string }) {
  const { pathname } = useLocation();
  return showsTitleBar(pathname) ? <TitleBar recorderConnection={recorderConnection} /> : null;
}
