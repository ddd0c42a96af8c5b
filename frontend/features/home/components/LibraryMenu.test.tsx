import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { MENU_TOGGLE_ATTRIBUTE } from "../../chrome";
import { LibraryMenu } from "./LibraryMenu";

describe("the library menu", () => {
  it("a press outside closes it, but not one on the bar's menu button, which toggles it", () => {
    const onClose = vi.fn();
    render(
      <>
        <span {...{ [MENU_TOGGLE_ATTRIBUTE]: "" }}>
          <button type="button">Menu</button>
        </span>
        <button type="button">Elsewhere</button>
        <LibraryMenu items={[{ label: "Import Recording", onSelect: vi.fn() }]} onClose={onClose} />
      </>,
    );
    fireEvent.mouseDown(screen.getByRole("button", { name: "Menu" }));
    fireEvent.mouseDown(screen.getByRole("menuitem", { name: "Import Recording" }));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByRole("button", { name: "Elsewhere" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
