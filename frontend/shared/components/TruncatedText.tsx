import { useCallback, useLayoutEffect, useRef, useState, type ReactNode } from "react";

export interface TruncatedTextProps {
  text: string;
  className?: string;
  /** What the line shows; the text itself when absent. */
  children?: ReactNode;
}

/** One line cut with an ellipsis; only when it is cut does hovering show the whole text. */
export function TruncatedText({ text, className, children }: TruncatedTextProps) {
  const ref = useRef<HTMLSpanElement>(null);
  const [cut, setCut] = useState(false);
  const [hovered, setHovered] = useState(false);
  const measure = useCallback(() => {
    const element = ref.current;
    if (element) setCut(element.scrollWidth > element.clientWidth);
  }, []);
  useLayoutEffect(() => {
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [measure, text]);
  return (
    <span
      className="relative block min-w-0"
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      <span ref={ref} className={`block truncate ${className ?? ""}`}>
        {children ?? text}
      </span>
      {cut && hovered && (
        <span
          role="tooltip"
          className="absolute top-full left-0 z-50 mt-1 max-w-[320px] rounded-md bg-neutral-900 px-2 py-1 text-xs break-words whitespace-normal text-white shadow-lg"
        >
          {text}
        </span>
      )}
    </span>
  );
}
