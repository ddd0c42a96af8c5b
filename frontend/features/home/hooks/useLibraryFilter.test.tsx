import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { type RecordingsFilter, filterBadgeCount, useTitleBarFilter } from "../../chrome";
import { FilterChips, clearedFilter, withoutFilterLabel } from "../../library";
import { useLibraryFilter } from "./useLibraryFilter";

// The first render of a file pays for its modules: on a loaded machine that outlasts 5 s.
const SLOW_RENDER = { timeout: 20_000 };

const THREE: RecordingsFilter = {
  selectedTagIds: ["a", "b", "c"],
  selectedDate: "2026-03-03",
  tagNames: { a: "Alpha", b: "Beta", c: "Gamma" },
};

/** The title bar's side: its badge count, and a way to change the filter from it. */
function Bar() {
  const { filter, changeFilter } = useTitleBarFilter();
  return (
    <button type="button" data-testid="badge" onClick={() => changeFilter(THREE)}>
      {filterBadgeCount(filter)}
    </button>
  );
}

/** The library page's side: its filter shown as the header's chips. */
function Page() {
  const { filter, changeFilter } = useLibraryFilter();
  return (
    <div data-testid="page">
      <span data-testid="page-count">{filterBadgeCount(filter)}</span>
      <FilterChips
        filter={filter}
        onRemoveTag={(id) => changeFilter(withoutFilterLabel(filter, id))}
        onRemoveDate={() => changeFilter({ ...filter, selectedDate: null })}
        onClearAll={() => changeFilter(clearedFilter())}
      />
    </div>
  );
}

const badge = () => screen.getByTestId("badge").textContent;

function Both({ bar, page }: { bar: boolean; page: boolean }) {
  return (
    <>
      {bar && <Bar />}
      {page && <Page />}
    </>
  );
}

describe("the filter handshake between title bar and library page", SLOW_RENDER, () => {
  it("bar first: the page tells the bar its filter when it mounts", () => {
    const view = render(<Both bar page={false} />);
    fireEvent.click(screen.getByTestId("badge"));
    expect(badge()).toBe("4");
    // A page mounting later starts empty and says so: the bar must not count the old filter.
    view.rerender(<Both bar page />);
    expect(badge()).toBe("0");
  });

  it("page first: a bar mounting later asks, and shows the page's filter", () => {
    const view = render(<Both bar page />);
    fireEvent.click(screen.getByTestId("badge"));
    expect(screen.getByTestId("page-count").textContent).toBe("4");
    view.rerender(<Both bar={false} page />);
    view.rerender(<Both bar page />);
    expect(badge()).toBe("4");
  });

  it("page remounted (back from a recording): the bar drops the filter of the page that was left", () => {
    const view = render(<Both bar page />);
    fireEvent.click(screen.getByTestId("badge"));
    view.rerender(<Both bar page={false} />);
    expect(badge()).toBe("4");
    view.rerender(<Both bar page />);
    expect(badge()).toBe("0");
    expect(screen.getByTestId("page-count").textContent).toBe("0");
  });

  it("chips after A, B, C: removing the label chip removes A only, and the bar follows", () => {
    render(<Both bar page />);
    fireEvent.click(screen.getByTestId("badge"));
    expect(screen.getByText("Alpha +2")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Remove Alpha +2" }));
    expect(screen.getByText("Beta +1")).toBeInTheDocument();
    expect(badge()).toBe("3");
    fireEvent.click(screen.getByRole("button", { name: "Remove date" }));
    expect(badge()).toBe("2");
    fireEvent.click(screen.getByRole("button", { name: "Clear filters" }));
    expect(badge()).toBe("0");
    expect(screen.queryByTestId("filter-chips")).toBeNull();
  });

  it('a label without a known name reads "Label"', () => {
    render(
      <FilterChips
        filter={{ selectedTagIds: ["x"], selectedDate: null }}
        onRemoveTag={() => undefined}
        onRemoveDate={() => undefined}
        onClearAll={() => undefined}
      />,
    );
    expect(screen.getByText("Label")).toBeInTheDocument();
  });
});
