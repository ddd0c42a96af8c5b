import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { SearchableSelectDialog } from "./SearchableSelectDialog";

describe("the searchable choice", () => {
  const options = [
    { id: "en", name: "english (us)" },
    { id: "de", name: "german" },
  ];
  it.each([
    ["an upper-case search", "ENGLISH", ["english (us)"], null],
    ["a search matching nothing", "klingon", [], "No results found"],
  ])("finds with %s", (_case, search, labels, notice) => {
    render(
      <SearchableSelectDialog
        title="Language"
        options={options}
        selectedValue="de"
        onSelect={vi.fn()}
        onClose={vi.fn()}
        valueKey="id"
        labelKey="name"
      />,
    );
    fireEvent.change(screen.getByRole("searchbox", { name: "Search" }), {
      target: { value: search },
    });
    const dialog = screen.getByRole("dialog", { name: "Language" });
    expect(
      within(dialog)
        .queryAllByRole("button")
        .map((b) => b.textContent)
        .filter((t) => t !== ""),
    ).toEqual(labels);
    if (notice) expect(screen.getByText(notice)).toBeTruthy();
  });

  it("says when there are no options, and disables them while updating", () => {
    const { rerender } = render(
      <SearchableSelectDialog
        title="Model"
        options={[]}
        selectedValue={null}
        onSelect={vi.fn()}
        onClose={vi.fn()}
        valueKey="id"
        labelKey="name"
      />,
    );
    expect(screen.getByText("No options available")).toBeTruthy();
    const onSelect = vi.fn();
    rerender(
      <SearchableSelectDialog
        title="Model"
        options={options}
        selectedValue="de"
        onSelect={onSelect}
        onClose={vi.fn()}
        valueKey="id"
        labelKey="name"
        isUpdating
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: /german/ }));
    expect(onSelect).not.toHaveBeenCalled();
  });
});
