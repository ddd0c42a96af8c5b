import { MoreHorizontal } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { TruncatedText } from "../../../shared/components/TruncatedText";
import type { AskSession } from "../types";

export interface SessionItemProps {
  session: AskSession;
  active: boolean;
  deleting: boolean;
  onOpen: () => void;
  onRename: (title: string) => Promise<boolean>;
  onDelete: () => void;
}

export function SessionItem({
  session,
  active,
  deleting,
  onOpen,
  onRename,
  onDelete,
}: SessionItemProps) {
  const title = session.title || "New Chat";
  const [menuOpen, setMenuOpen] = useState(false);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(title);
  const [saving, setSaving] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const menu = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!menuOpen) return;
    const close = (event: Event) => {
      if (
        event instanceof KeyboardEvent
          ? event.key === "Escape"
          : !menu.current?.contains(event.target as Node)
      )
        setMenuOpen(false);
    };
    document.addEventListener("mousedown", close);
    document.addEventListener("keydown", close);
    return () => {
      document.removeEventListener("mousedown", close);
      document.removeEventListener("keydown", close);
    };
  }, [menuOpen]);
  useEffect(() => {
    if (editing) field.current?.select();
  }, [editing]);

  const save = async () => {
    const next = draft.trim();
    if (!next || next === title) return setEditing(false);
    setSaving(true);
    const ok = await onRename(next);
    setSaving(false);
    if (ok) setEditing(false);
    else field.current?.focus();
  };

  if (editing) {
    return (
      <input
        ref={field}
        value={draft}
        disabled={saving}
        aria-label="Chat name"
        onChange={(event) => setDraft(event.target.value)}
        onBlur={() => void save()}
        onKeyDown={(event) => {
          if (event.key === "Enter") void save();
          if (event.key === "Escape") {
            setDraft(title);
            setEditing(false);
          }
        }}
        className="w-full rounded-md border border-neutral-300 px-2 py-1 text-sm"
      />
    );
  }
  return (
    <div
      role="button"
      tabIndex={0}
      data-session-id={session.id}
      aria-current={active ? "true" : undefined}
      onClick={() => !deleting && onOpen()}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          if (!deleting) onOpen();
        }
      }}
      className={`group relative flex items-center rounded-md px-2 py-1.5 text-sm ${active ? "bg-neutral-200" : "hover:bg-neutral-100"} ${deleting ? "animate-pulse opacity-60" : ""}`}
    >
      <TruncatedText text={title} className="flex-1" />
      <button
        type="button"
        aria-label={`More options for ${title}`}
        disabled={deleting}
        onClick={(event) => {
          event.stopPropagation();
          setMenuOpen(!menuOpen);
        }}
        className="ml-1 opacity-0 group-hover:opacity-100 focus:opacity-100"
      >
        <MoreHorizontal size={14} />
      </button>
      {menuOpen && (
        <div
          ref={menu}
          role="menu"
          aria-label="Conversation options"
          className="absolute top-full right-0 z-20 rounded-md border border-neutral-200 bg-white py-1 shadow-lg"
        >
          <button
            type="button"
            role="menuitem"
            className="block w-full px-3 py-1 text-left"
            onClick={(event) => {
              event.stopPropagation();
              setMenuOpen(false);
              setDraft(title);
              setEditing(true);
            }}
          >
            Rename
          </button>
          <button
            type="button"
            role="menuitem"
            className="block w-full px-3 py-1 text-left text-red-600"
            onClick={(event) => {
              event.stopPropagation();
              setMenuOpen(false);
              onDelete();
            }}
          >
            Delete
          </button>
        </div>
      )}
    </div>
  );
}
