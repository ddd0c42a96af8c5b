import type { Editor } from "@tiptap/core";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { SummaryEditor } from "./SummaryEditor";

// The editor and its schema load on the first mount, which is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 30_000 });

// jsdom lays nothing out; ProseMirror and the popups only need these to answer something.
beforeAll(() => {
  const rect = () => DOMRect.fromRect({ x: 10, y: 100, width: 8, height: 16 });
  const rects = () => Object.assign([rect()], { item: () => rect() }) as unknown as DOMRectList;
  Range.prototype.getBoundingClientRect = rect;
  Range.prototype.getClientRects = rects;
  Element.prototype.getClientRects = rects;
  document.elementFromPoint = () => null;
});

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"],
  });
});
afterEach(() => {
  vi.useRealTimers();
});

function editorOf(container: HTMLElement): Editor {
  const dom = container.querySelector(".ProseMirror") as HTMLElement & { editor?: Editor };
  if (!dom.editor) throw new Error("no editor");
  return dom.editor;
}

function mount(content = "Hello world", onSave = vi.fn()) {
  const utils = render(<SummaryEditor content={content} onSave={onSave} />);
  act(() => {
    vi.advanceTimersByTime(20);
  });
  return { ...utils, onSave, editor: editorOf(utils.container) };
}

// The editor mounts the menu's React tree from a microtask.
const settle = () => act(async () => {});
const type = (editor: Editor, text: string) =>
  act(() => void editor.chain().focus("end").insertContent(text).run());

describe("SummaryEditor saving", () => {
  it("saves once, 300 ms after the last of ten keystrokes 100 ms apart", () => {
    const { editor, onSave } = mount();
    for (let i = 0; i < 10; i++) {
      type(editor, "x");
      act(() => void vi.advanceTimersByTime(100));
    }
    expect(onSave).not.toHaveBeenCalled();
    act(() => void vi.advanceTimersByTime(199));
    expect(onSave).not.toHaveBeenCalled();
    act(() => void vi.advanceTimersByTime(1));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave).toHaveBeenCalledWith("Hello worldxxxxxxxxxx");
  });

  it("does not save the initial load", () => {
    const { onSave } = mount("# Title\n\n- [x] Done");
    act(() => void vi.advanceTimersByTime(1000));
    expect(onSave).not.toHaveBeenCalled();
  });

  it.each([
    ["a blur", (utils: ReturnType<typeof mount>) => fireEvent.blur(utils.editor.view.dom)],
    ["leaving", (utils: ReturnType<typeof mount>) => utils.unmount()],
  ])("saves at once on %s", (_name, leave) => {
    const utils = mount();
    type(utils.editor, "!");
    leave(utils);
    expect(utils.onSave).toHaveBeenCalledWith("Hello world!");
    act(() => void vi.advanceTimersByTime(1000));
    expect(utils.onSave).toHaveBeenCalledTimes(1);
  });

  it("keeps the cursor when the caller echoes the save, and reloads other content", () => {
    const utils = mount();
    type(utils.editor, " and more");
    act(() => void vi.advanceTimersByTime(300));
    const saved = utils.onSave.mock.calls[0]![0] as string;
    act(() => void utils.editor.commands.setTextSelection(3));
    utils.rerender(<SummaryEditor content={saved} onSave={utils.onSave} />);
    expect(utils.editor.state.selection.from).toBe(3);
    expect(utils.editor.getText()).toBe("Hello world and more");

    utils.rerender(<SummaryEditor content={"Fresh **text**"} onSave={utils.onSave} />);
    expect(utils.editor.getText()).toBe("Fresh text");
    act(() => void vi.advanceTimersByTime(1000));
    expect(utils.onSave).toHaveBeenCalledTimes(1);
  });

  it("keeps $$ math and tasks in what it saves", () => {
    const { editor, onSave } = mount("$$x^2$$\n\n- [ ] Call Ana");
    type(editor, " today");
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenCalledWith("$$x^2$$\n\n- [ ] Call Ana today");
  });

  it("saves https, mailto and anchor links as set", () => {
    const { editor, onSave } = mount("Site mail anchor");
    const mark = (from: number, to: number, href: string) =>
      act(() => void editor.chain().setTextSelection({ from, to }).setLink({ href }).run());
    mark(1, 5, "https://example.com");
    mark(6, 10, "mailto:a@b.c");
    mark(11, 17, "#notes");
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenLastCalledWith(
      "[Site](https://example.com) [mail](mailto:a@b.c) [anchor](#notes)",
    );
  });
});

describe("SummaryEditor under StrictMode", () => {
  // The app mounts every page in StrictMode, which mounts, unmounts and mounts again.
  it("still saves, and the element's editor takes commands", () => {
    const onSave = vi.fn();
    const { container } = render(
      <StrictMode>
        <SummaryEditor content="Hello" onSave={onSave} />
      </StrictMode>,
    );
    act(() => void vi.advanceTimersByTime(20));
    const editor = editorOf(container);
    type(editor, "!");
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenCalledWith("Hello!");
  });
});

describe("SummaryEditor slash menu", () => {
  const titles = () =>
    screen.queryAllByRole("option").map((o) => o.querySelector("span > span")?.textContent);

  it.each([
    ["/hea", ["Heading 1", "Heading 2", "Heading 3"]],
    ["/list", ["Bullet List", "Numbered List", "Task List"]],
  ])("typing %s shows the matching commands", async (query, expected) => {
    const { editor } = mount("");
    type(editor, query);
    await settle();
    expect(titles()).toEqual(expected);
  });

  it("says so when nothing matches", async () => {
    const { editor } = mount("");
    type(editor, "/zzz");
    await settle();
    expect(screen.getByText("No commands found")).toBeInTheDocument();
  });

  it("wraps from the first command to Divider and runs the chosen command with Enter", async () => {
    const { editor } = mount("");
    type(editor, "/");
    await settle();
    fireEvent.keyDown(editor.view.dom, { key: "ArrowUp" });
    await settle();
    expect(screen.getByRole("option", { selected: true })).toHaveTextContent("Divider");
    fireEvent.keyDown(editor.view.dom, { key: "ArrowDown" });
    fireEvent.keyDown(editor.view.dom, { key: "ArrowDown" });
    fireEvent.keyDown(editor.view.dom, { key: "Enter" });
    expect(editor.getHTML()).toMatch(/^<h2><\/h2>/);
  });
});

describe("SummaryEditor bubble menu", () => {
  it.each([
    ["plain text", "Some words here", 1, 5, true],
    ["text in a code block", "```\ncode here\n```", 2, 5, false],
    ["a selection across a formula", "Before\n\n$$y$$\n\nAfter", 2, 12, false],
  ])("over %s: shown = %s", (_name, content, from, to, shown) => {
    const { editor } = mount(content);
    act(() => void editor.commands.setTextSelection({ from, to }));
    expect(screen.queryByRole("toolbar", { name: "Formatting" }) !== null).toBe(shown);
  });

  it("sets a link typed without a scheme as https", () => {
    const { editor, onSave } = mount("Visit site");
    act(() => void editor.commands.setTextSelection({ from: 7, to: 11 }));
    fireEvent.mouseDown(screen.getByTitle("Add Link"));
    const field = screen.getByPlaceholderText("Enter URL...");
    fireEvent.change(field, { target: { value: " example.com/x " } });
    fireEvent.click(screen.getByText("Set"));
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenLastCalledWith("Visit [site](https://example.com/x)");
  });
});

describe("SummaryEditor math", () => {
  it("edits a formula in the dialog and saves the new one", () => {
    const { container, editor, onSave } = mount("Intro\n\n$$a+b$$");
    fireEvent.click(container.querySelector("[data-type='math-block']")!);
    const dialog = screen.getByRole("dialog", { name: "Edit Math Block" });
    const field = screen.getByLabelText("LaTeX Expression");
    expect(field).toHaveValue("a+b");
    act(() => void vi.advanceTimersByTime(50));
    expect(field).toHaveFocus();
    fireEvent.change(field, { target: { value: "\\frac{1}{2}" } });
    fireEvent.keyDown(field, { key: "Enter", ctrlKey: true });
    expect(dialog).not.toBeInTheDocument();
    expect(container.querySelector("[data-type='math-block']")).toHaveAttribute(
      "data-latex",
      "\\frac{1}{2}",
    );
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).toHaveBeenCalledWith("Intro\n\n$$\\frac{1}{2}$$");
    expect(editor.isEditable).toBe(true);
  });

  it.each([
    ["Escape", (field: HTMLElement) => fireEvent.keyDown(field, { key: "Escape" })],
    ["an unchanged Save", () => fireEvent.click(screen.getByText("Save"))],
    ["the backdrop", () => fireEvent.click(screen.getByTestId("dialog-backdrop"))],
  ])("closes on %s without a change", (_name, close) => {
    const { container, onSave } = mount("$$x$$");
    fireEvent.click(container.querySelector("[data-type='math-block']")!);
    const field = screen.getByLabelText("LaTeX Expression");
    if (_name === "Escape") fireEvent.change(field, { target: { value: "changed" } });
    close(field);
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() => void vi.advanceTimersByTime(300));
    expect(onSave).not.toHaveBeenCalled();
    expect(container.querySelector("[data-type='math-block']")).toHaveAttribute("data-latex", "x");
  });

  it("shows a formula KaTeX cannot read as red text", () => {
    const { container } = mount("$$\\frac{1}{$$");
    const error = container.querySelector(
      ".math-render .katex-error, .math-render [style*='color']",
    );
    expect(error?.textContent).toContain("\\frac{1}{");
  });
});
