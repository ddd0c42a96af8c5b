import type { Editor } from "@tiptap/core";
import { act, renderHook } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { SAVE_DEBOUNCE_MS, useMarkdownAutosave } from "./useMarkdownAutosave";

afterEach(() => vi.useRealTimers());

const editorShowing = (html: () => string) => ({ getHTML: html }) as unknown as Editor;

it("saves once after a burst of typing, and at once on blur", () => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame"] });
  const onSave = vi.fn();
  const { result } = renderHook(() => useMarkdownAutosave("Notes", onSave));
  let html = "<p>Notes</p>";
  const editor = editorShowing(() => html);
  act(() => result.current.onCreate(editor));
  act(() => void vi.advanceTimersToNextFrame());

  for (const typed of [" a", " an", " and"]) {
    html = `<p>Notes${typed}</p>`;
    act(() => result.current.onUpdate(editor));
    act(() => void vi.advanceTimersByTime(SAVE_DEBOUNCE_MS - 1));
  }
  expect(onSave).not.toHaveBeenCalled();
  act(() => void vi.advanceTimersByTime(1));
  expect(onSave.mock.calls).toEqual([["Notes and"]]);

  html = "<p>Notes and more</p>";
  act(() => result.current.onUpdate(editor));
  act(() => result.current.onBlur());
  expect(onSave.mock.calls.at(-1)).toEqual(["Notes and more"]);
  act(() => void vi.advanceTimersByTime(SAVE_DEBOUNCE_MS));
  expect(onSave).toHaveBeenCalledTimes(2);
});
