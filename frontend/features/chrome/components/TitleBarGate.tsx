import { useLocation } from "react-router";
import { TitleBar } from "./TitleBar";
import { showsTitleBar } from "../lib/title-bar-gate";

export function TitleBarGate() {
  const { pathname } = useLocation();
  return showsTitleBar(pathname) ? <TitleBar /> : null;
}
