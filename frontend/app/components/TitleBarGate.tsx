import { useLocation } from "react-router";
import { showsTitleBar } from "../lib/title-bar-gate";
import { AppTitleBar } from "./AppTitleBar";

export function TitleBarGate() {
  const { pathname } = useLocation();
  return showsTitleBar(pathname) ? <AppTitleBar /> : null;
}
