import type { Editor } from "@tiptap/core";
import { act, render } from "@testing-library/react";
import { marked } from "marked";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { findUnsafeMarkup } from "../../../../../tests/fixtures/xss/find-unsafe-markup";
import payloads from "../../../../../tests/fixtures/xss/payloads.json";
import { SummaryEditor } from "./SummaryEditor";

// The editor and its schema load on the first mount, which is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 30_000 });

const CANARY = "http://127.0.0.1:9/canary";

beforeAll(() => {
  const rect = () => DOMRect.fromRect({ x: 0, y: 0, width: 1, height: 1 });
  Range.prototype.getBoundingClientRect = rect;
  Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
  document.elementFromPoint = () => null;
});
beforeEach(() => {
  vi.useFakeTimers({
    toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"],
  });
  delete (window as { __xssFlag?: unknown }).__xssFlag;
});
afterEach(() => {
  vi.useRealTimers();
});

describe("the summary editor with hostile Markdown", () => {
  it.each(payloads.cases)("$name: loads and saves nothing that can run", ({ markdown }) => {
    const onSave = vi.fn();
    const { container } = render(
      <SummaryEditor content={markdown.replaceAll("{{CANARY}}", CANARY)} onSave={onSave} />,
    );
    act(() => void vi.advanceTimersByTime(20));
    const editor = (container.querySelector(".ProseMirror") as HTMLElement & { editor: Editor })
      .editor;
    expect(findUnsafeMarkup(editor.view.dom)).toEqual([]);
    expect(
      findUnsafeMarkup(new DOMParser().parseFromString(editor.getHTML(), "text/html").body),
    ).toEqual([]);

    act(() => void editor.chain().focus("end").insertContent(" edited").run());
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenCalledTimes(1);
    // Read back by a renderer that trusts Markdown completely, the saved text is still inert.
    const saved = onSave.mock.calls[0]![0] as string;
    const reread = new DOMParser().parseFromString(
      marked.parse(saved, { async: false }),
      "text/html",
    ).body;
    expect(findUnsafeMarkup(reread)).toEqual([]);
    expect((window as { __xssFlag?: unknown }).__xssFlag).toBeUndefined();
  });
});
