import { useEffect, useRef, useState } from "react";

interface EditableTextProps {
  value: string;
  placeholder: string;
  label: string;
  className?: string;
  multiline?: boolean;
  /** Called with the text as typed when editing ends (blur, Escape, and Enter on one line). */
  onCommit: (text: string) => void;
}

/** Text edited in place: it reads as text and becomes a field while it has the focus. */
export function EditableText({
  value,
  placeholder,
  label,
  className = "",
  multiline = false,
  onCommit,
}: EditableTextProps) {
  const [draft, setDraft] = useState(value);
  const editing = useRef(false);
  useEffect(() => {
    if (!editing.current) setDraft(value);
  }, [value]);
  const shared = {
    "aria-label": label,
    placeholder,
    value: draft,
    className: `w-full resize-none bg-transparent outline-none placeholder:text-neutral-400 ${className}`,
    onFocus: () => (editing.current = true),
    onChange: (e: { target: { value: string } }) => setDraft(e.target.value),
    onBlur: () => {
      editing.current = false;
      onCommit(draft);
    },
    onKeyDown: (e: React.KeyboardEvent<HTMLInputElement | HTMLTextAreaElement>) => {
      if (e.key === "Escape" || (!multiline && e.key === "Enter")) e.currentTarget.blur();
    },
  };
  return multiline ? <textarea rows={1} {...shared} /> : <input {...shared} />;
}
