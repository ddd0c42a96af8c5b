import { invoke } from "@shell";
import { useState } from "react";
import { useCountdown } from "../hooks/useCountdown";
import { keepPressFromCard, useSwipeToDismiss } from "../hooks/useSwipeToDismiss";
import { autoRecordSubline } from "../lib/card-texts";
import { SwipeCard } from "./SwipeCard";

const NOTICE_SECONDS = 5;
const CLOSE_AFTER_OPEN_MS = 300;

const close = () => void invoke("close_auto_record_popup").catch(() => undefined);

function readQuery(): { platform: string; displayName: string } {
  const query = new URLSearchParams(window.location.search);
  return {
    platform: query.get("platform") ?? "",
    displayName: query.get("platformDisplayName") ?? "",
  };
}

/** The notice that a meeting is being recorded automatically; it closes itself. */
export function AutoRecordNoticePage() {
  const [{ platform, displayName }] = useState(readQuery);
  const countdown = useCountdown(NOTICE_SECONDS, close);
  const swipe = useSwipeToDismiss(close);

  // The click that ends a drag of the card is no click.
  const open = () => {
    if (swipe.wasDragged()) return;
    void invoke("focus_main_window").catch(() => undefined);
    setTimeout(close, CLOSE_AFTER_OPEN_MS);
  };

  return (
    <SwipeCard
      testId="auto-record-notice"
      swipe={swipe.binding}
      headline="Recording started"
      subline={autoRecordSubline(platform, displayName)}
      progress={countdown.progress}
      onDismiss={close}
      onOpen={open}
      action={
        <button
          type="button"
          {...keepPressFromCard}
          onClick={open}
          className="shrink-0 rounded-full bg-neutral-950 px-3 py-1.5 text-xs font-medium text-white"
        >
          Open Murvel
        </button>
      }
    />
  );
}
