import { useState } from "react";
import { useLocation, useNavigationType } from "react-router";
import { historyButtons, nextHighestIndex, readHistoryIndex } from "../lib/history-navigation";

/** Whether the title bar's "Go back" and "Go forward" lead anywhere. */
export function useHistoryButtons() {
  const { key } = useLocation();
  const kind = useNavigationType();
  const index = readHistoryIndex(window.history.state);
  const [seen, setSeen] = useState({ key, highest: index ?? 0 });
  let highest = seen.highest;
  if (seen.key !== key) {
    highest = index === undefined ? seen.highest : nextHighestIndex(seen.highest, index, kind);
    setSeen({ key, highest });
  }
  return historyButtons(index, highest, window.history.length);
}
