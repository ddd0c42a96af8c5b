import {
  forwardRef,
  useCallback,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
} from "react";
import type { AskMessage } from "../types";
import { isPinned, rowTops, visibleRange } from "../lib/virtual-rows";
import { MessageBubble, type MessageHandlers } from "./MessageBubble";

export interface MessageListHandle {
  scrollToBottom: (behavior?: ScrollBehavior) => void;
}

export interface MessageListProps extends MessageHandlers {
  messages: AskMessage[];
  overscan?: number;
  showToolDebug: boolean;
}

const SCROLL_READ_MS = 80;
export const messageKey = (message: AskMessage, index: number) =>
  message.id || `${message.sessionId}-${index}`;

/** One absolutely placed row that reports its measured height. */
function VirtualizedRow({
  rowKey,
  top,
  onHeight,
  children,
}: {
  rowKey: string;
  top: number;
  onHeight: (key: string, height: number) => void;
  children: React.ReactNode;
}) {
  const ref = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    onHeight(rowKey, element.offsetHeight);
    const observer = new ResizeObserver(() => onHeight(rowKey, element.offsetHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, [rowKey, onHeight]);
  return (
    <div ref={ref} data-ask-row={rowKey} className="absolute right-0 left-0" style={{ top }}>
      {children}
    </div>
  );
}

/** The open chat's messages, drawn only where they can be seen, pinned to the end while it grows. */
export const MessageList = forwardRef<MessageListHandle, MessageListProps>(function MessageList(
  { messages, overscan = 400, showToolDebug, ...handlerProps },
  ref,
) {
  const scroller = useRef<HTMLDivElement>(null);
  const [heights, setHeights] = useState<Map<string, number>>(() => new Map());
  const [view, setView] = useState({ top: 0, height: 0 });
  const pinned = useRef(true);
  const lastRead = useRef(0);

  const { onCopyAssistant, onFeedback, onSourcesToggle, onUserProfileUpdatedClick } = handlerProps;
  const handlers = useMemo<MessageHandlers>(
    () => ({ onCopyAssistant, onFeedback, onSourcesToggle, onUserProfileUpdatedClick }),
    [onCopyAssistant, onFeedback, onSourcesToggle, onUserProfileUpdatedClick],
  );

  const onHeight = useCallback((key: string, height: number) => {
    setHeights((known) => {
      if (known.get(key) === height) return known;
      const next = new Map(known);
      next.set(key, height);
      return next;
    });
  }, []);

  const trailing = useRef<ReturnType<typeof setTimeout> | null>(null);
  const readView = () => {
    const element = scroller.current;
    if (!element) return;
    const now = performance.now();
    const since = now - lastRead.current;
    if (since < SCROLL_READ_MS) {
      // One read at the end of the window, or the last position of a fling would be lost.
      trailing.current ??= setTimeout(() => {
        trailing.current = null;
        readView();
      }, SCROLL_READ_MS - since);
      return;
    }
    lastRead.current = now;
    pinned.current = isPinned(element.scrollTop, element.clientHeight, element.scrollHeight);
    setView({ top: element.scrollTop, height: element.clientHeight });
  };
  // The observer outlives renders: it calls the latest reader.
  const readViewRef = useRef(readView);
  useLayoutEffect(() => {
    readViewRef.current = readView;
  });

  useEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const observer = new ResizeObserver(() => readViewRef.current());
    observer.observe(element);
    return () => {
      observer.disconnect();
      if (trailing.current) clearTimeout(trailing.current);
    };
  }, []);

  const scrollToBottom = useCallback((behavior: ScrollBehavior = "smooth") => {
    const element = scroller.current;
    if (!element) return;
    element.scrollTo({ top: element.scrollHeight, behavior });
    pinned.current = true;
    setView({
      top: Math.max(0, element.scrollHeight - element.clientHeight),
      height: element.clientHeight,
    });
  }, []);
  useImperativeHandle(ref, () => ({ scrollToBottom }), [scrollToBottom]);

  const keys = messages.map(messageKey);
  const { tops, total } = rowTops(keys.map((key) => heights.get(key)));
  const [first, end] = visibleRange(tops, total, view.top, view.height, overscan);

  // Every change of the messages (each chunk too) keeps a pinned list at the end, before the
  // frame is painted: a frame callback would wait a second in a window WebKit thinks obscured.
  useLayoutEffect(() => {
    if (pinned.current) scrollToBottom("auto");
  }, [messages, total, scrollToBottom]);

  return (
    <div
      ref={scroller}
      data-testid="ask-murvel-messages"
      data-rows-drawn={end - first}
      onScroll={readView}
      className="relative h-full overflow-y-auto"
    >
      <div className="relative" style={{ height: total }}>
        {messages.slice(first, end).map((message, offset) => {
          const index = first + offset;
          const key = keys[index]!;
          return (
            <VirtualizedRow key={key} rowKey={key} top={tops[index]!} onHeight={onHeight}>
              <MessageBubble
                message={message}
                rowKey={key}
                handlers={handlers}
                showToolDebug={showToolDebug}
              />
            </VirtualizedRow>
          );
        })}
      </div>
    </div>
  );
});
