import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { ModalFrame } from "./ModalFrame";

function Nested({ onOuterClose }: { onOuterClose: () => void }) {
  const [inner, setInner] = useState(false);
  return (
    <ModalFrame title="Outer" onClose={onOuterClose}>
      <button type="button" onClick={() => setInner(true)}>
        Open inner
      </button>
      {inner && (
        <ModalFrame title="Inner" onClose={() => setInner(false)}>
          <input aria-label="Field" />
        </ModalFrame>
      )}
    </ModalFrame>
  );
}

describe("ModalFrame", () => {
  it("Escape closes only the topmost frame, and the focus goes back where it was", () => {
    const outerClose = vi.fn();
    render(<Nested onOuterClose={outerClose} />);
    const opener = screen.getByRole("button", { name: "Open inner" });
    opener.focus();
    fireEvent.click(opener);
    expect(screen.getByRole("dialog", { name: "Inner" })).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Inner" })).toBeNull();
    expect(outerClose).not.toHaveBeenCalled();
    expect(opener).toHaveFocus();
    fireEvent.keyDown(opener, { key: "Escape" });
    expect(outerClose).toHaveBeenCalledTimes(1);
  });

  it("marks the Escape it takes handled, and one without onClose only its own buttons close", () => {
    const pageEscape = vi.fn((event: KeyboardEvent) => event.defaultPrevented);
    window.addEventListener("keydown", pageEscape);
    const { rerender } = render(
      <ModalFrame title="Closable" onClose={() => {}}>
        body
      </ModalFrame>,
    );
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(pageEscape).toHaveLastReturnedWith(true);
    rerender(<ModalFrame title="Secret">body</ModalFrame>);
    expect(screen.queryByTestId("dialog-backdrop")).toBeNull();
    expect(screen.queryByRole("button", { name: "Close" })).toBeNull();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(pageEscape).toHaveLastReturnedWith(false);
    expect(screen.getByRole("dialog", { name: "Secret" })).toBeInTheDocument();
    window.removeEventListener("keydown", pageEscape);
  });

  it("keeps Tab inside the panel, both ways", () => {
    render(
      <ModalFrame title="Form" onClose={() => {}}>
        <input aria-label="Name" />
      </ModalFrame>,
    );
    const close = screen.getAllByRole("button", { name: "Close" })[1]!;
    const name = screen.getByRole("textbox", { name: "Name" });
    name.focus();
    fireEvent.keyDown(name, { key: "Tab" });
    expect(close).toHaveFocus();
    fireEvent.keyDown(close, { key: "Tab", shiftKey: true });
    expect(name).toHaveFocus();
  });

  it.each([
    [true, 1],
    [false, 0],
  ])("a press on the backdrop closes when closeOnBackdrop is %s", (closeOnBackdrop, calls) => {
    const onClose = vi.fn();
    render(
      <ModalFrame title="Work" onClose={onClose} closeOnBackdrop={closeOnBackdrop}>
        body
      </ModalFrame>,
    );
    const backdrop = screen.queryByTestId("dialog-backdrop");
    if (backdrop) fireEvent.click(backdrop);
    expect(onClose).toHaveBeenCalledTimes(calls);
  });
});
