import { emitTo, invoke, listen } from "@shell";
import { AudioLines } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { useCountdown } from "../hooks/useCountdown";
import { keepPressFromCard, useSwipeToDismiss } from "../hooks/useSwipeToDismiss";
import { promptTexts, type PromptContent } from "../lib/card-texts";
import { PROMPT_EVENTS, type NotificationShowPayload } from "../lib/prompt-events";
import { SwipeCard } from "./SwipeCard";

const PROMPT_SECONDS = 15;
const HIDE_AFTER_ANSWER_MS = 50;
const HIDE_AFTER_OPEN_MS = 300;

const INITIAL: PromptContent = {
  title: "Meeting detected",
  message: "",
  actionLabel: "Record",
  appName: "",
  bundleId: "",
};

const wait = (ms: number) => new Promise((done) => setTimeout(done, ms));
const hideWindow = () => invoke("close_notification_window").catch(() => undefined);

/** The recording prompt's window: offers a recording, then goes away by itself. */
export function RecordingPromptPage() {
  const [content, setContent] = useState(INITIAL);
  const latest = useRef(content);
  useLayoutEffect(() => {
    latest.current = content;
  });

  const answer = useCallback((event: string) => {
    const { appName, bundleId } = latest.current;
    void emitTo("main", event, { appName, bundleId })
      .catch(() => undefined)
      .then(() => wait(HIDE_AFTER_ANSWER_MS))
      .then(hideWindow);
  }, []);
  const dismiss = useCallback(() => answer(PROMPT_EVENTS.dismissed), [answer]);

  const countdown = useCountdown(PROMPT_SECONDS, dismiss);
  const swipe = useSwipeToDismiss(dismiss);
  const { restart } = countdown;
  const { reset } = swipe;

  useEffect(() => {
    let active = true;
    let stop: (() => void) | undefined;
    listen<NotificationShowPayload>(PROMPT_EVENTS.show, ({ payload }) => {
      setContent({
        title: payload.title ?? "",
        message: payload.message ?? "",
        actionLabel: payload.actionLabel || "Record",
        appName: payload.appName ?? "",
        bundleId: payload.bundleId ?? "",
      });
      restart();
      reset();
    })
      .then((unlisten) => {
        if (!active) return unlisten();
        stop = unlisten;
        // Only now can a sender that waits for this lose no prompt.
        return emitTo("main", PROMPT_EVENTS.uiReady, {});
      })
      .catch(() => undefined);
    return () => {
      active = false;
      stop?.();
    };
  }, [restart, reset]);

  const open = () => {
    void invoke("focus_main_window").catch(() => undefined);
    setTimeout(() => void hideWindow(), HIDE_AFTER_OPEN_MS);
  };
  const { headline, subline } = promptTexts(content);

  return (
    <SwipeCard
      testId="recording-prompt"
      swipe={swipe.binding}
      headline={headline}
      subline={subline}
      progress={countdown.progress}
      onDismiss={dismiss}
      onOpen={open}
      action={
        <button
          type="button"
          {...keepPressFromCard}
          onClick={() => answer(PROMPT_EVENTS.startRecording)}
          className="flex shrink-0 items-center gap-1.5 rounded-full bg-neutral-950 px-3 py-1.5 text-xs font-medium text-white"
        >
          <AudioLines className="size-3.5" aria-hidden />
          {content.actionLabel}
        </button>
      }
    />
  );
}
