import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordingsFilter } from "../../../chrome";
import { FilterPopover } from "./FilterPopover";

// The first render of a file pays for its modules: on a loaded machine that outlasts 5 s.
const SLOW_RENDER = { timeout: 20_000 };

const server = vi.hoisted(() => ({
  tags: [] as { id: string; name: string }[],
  refuse: new Set<string>(),
  calls: [] as string[],
}));
const toasts = vi.hoisted(() => ({ error: [] as string[], success: [] as string[] }));

vi.mock("../../../../shared/lib/toasts", () => ({
  toastError: (m: string) => toasts.error.push(m),
  toastSuccess: (m: string) => toasts.success.push(m),
}));
vi.mock("../../../../shared/api/requester", () => {
  const answer = (method: string) => async (path: string, options?: { body?: unknown }) => {
    server.calls.push(`${method} ${path}`);
    await new Promise((done) => setTimeout(done, 5));
    if ([...server.refuse].some((prefix) => `${method} ${path}`.startsWith(prefix))) {
      throw new Error("refused");
    }
    if (method === "GET") return { data: { tags: server.tags } };
    if (method === "POST") {
      const { name } = options!.body as { name: string };
      return { data: { tag: { id: `new-${name}`, name } } };
    }
    return { data: {} };
  };
  return {
    networkRequester: {
      get: answer("GET"),
      post: answer("POST"),
      delete: answer("DELETE"),
      patch: answer("PATCH"),
    },
  };
});

const EMPTY: RecordingsFilter = { selectedTagIds: [], selectedDate: null, tagNames: {} };
let reported: RecordingsFilter[] = [];
let closes = 0;

function Host({ initial = EMPTY }: { initial?: RecordingsFilter }) {
  const [filter, setFilter] = useState(initial);
  return (
    <>
      <button type="button">outside</button>
      <FilterPopover
        anchor={null}
        filter={filter}
        onChange={(next) => {
          reported.push(next);
          setFilter(next);
        }}
        onClose={() => (closes += 1)}
      />
    </>
  );
}

const labelRow = (name: string) => screen.getByRole("menuitemcheckbox", { name });

beforeEach(() => {
  server.tags = [
    { id: "t-z", name: "Zulu" },
    { id: "t-a", name: "Alpha" },
  ];
  server.refuse.clear();
  server.calls = [];
  toasts.error = [];
  toasts.success = [];
  reported = [];
  closes = 0;
});

describe("the filter popover", SLOW_RENDER, () => {
  it("lists labels by name, reports each choice whole with the names it knows", async () => {
    render(<Host />);
    fireEvent.click(screen.getByRole("button", { name: "Label" }));
    await waitFor(() => expect(labelRow("Alpha")).toBeInTheDocument());
    expect(screen.getAllByRole("menuitemcheckbox").map((b) => b.textContent)).toEqual([
      "Alpha",
      "Zulu",
    ]);
    fireEvent.click(labelRow("Zulu"));
    fireEvent.click(labelRow("Alpha"));
    expect(reported.at(-1)).toEqual({
      selectedTagIds: ["t-z", "t-a"],
      selectedDate: null,
      tagNames: { "t-z": "Zulu", "t-a": "Alpha" },
    });
    expect(labelRow("Alpha")).toHaveAttribute("aria-checked", "true");
  });

  it("a label made here joins the list unchosen; a refused delete of a chosen one restores it and the filter", async () => {
    render(
      <Host
        initial={{ selectedTagIds: ["t-a"], selectedDate: null, tagNames: { "t-a": "Alpha" } }}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Label" }));
    await waitFor(() => expect(labelRow("Alpha")).toBeInTheDocument());

    fireEvent.click(screen.getByRole("button", { name: "Add Label" }));
    fireEvent.change(screen.getByPlaceholderText("Label name"), { target: { value: "alpha" } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(toasts.error).toEqual(["Label already exists"]);
    fireEvent.change(screen.getByPlaceholderText("Label name"), { target: { value: "New one" } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    await waitFor(() => expect(labelRow("New one")).toHaveAttribute("aria-checked", "false"));
    expect(reported).toEqual([]);

    server.refuse.add("DELETE /api/v1/tags/t-a");
    fireEvent.click(screen.getByRole("button", { name: "Alpha options" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.queryByRole("menuitemcheckbox", { name: "Alpha" })).toBeNull();
    expect(reported.at(-1)?.selectedTagIds).toEqual([]);
    await waitFor(() => expect(toasts.error).toContain("Failed to delete label"));
    expect(labelRow("Alpha")).toHaveAttribute("aria-checked", "true");
    expect(reported.at(-1)?.selectedTagIds).toEqual(["t-a"]);
  });

  it('"Failed to load labels" when the labels cannot be fetched', async () => {
    server.refuse.add("GET /api/v1/tags");
    render(<Host />);
    await waitFor(() => expect(toasts.error).toEqual(["Failed to load labels"]));
  });

  it("the calendar sets the day, and the chosen day again clears it; the popover stays", async () => {
    render(<Host />);
    fireEvent.click(screen.getByRole("button", { name: "Date" }));
    const day = screen.getAllByRole("button").find((b) => b.dataset.date?.endsWith("-15"))!;
    fireEvent.click(day);
    expect(reported.at(-1)?.selectedDate).toBe(day.dataset.date);
    fireEvent.click(day);
    expect(reported.at(-1)?.selectedDate).toBeNull();
    expect(closes).toBe(0);
    await act(async () => undefined);
  });

  it("Escape steps back, then closes; Clear Filter empties; a press outside closes", async () => {
    render(<Host initial={{ selectedTagIds: [], selectedDate: "2026-01-02" }} />);
    fireEvent.click(screen.getByRole("button", { name: "Date" }));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("button", { name: "Label" })).toBeInTheDocument();
    expect(closes).toBe(0);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(closes).toBe(1);

    fireEvent.click(screen.getByRole("button", { name: "Clear Filter" }));
    expect(reported.at(-1)).toEqual({ selectedTagIds: [], selectedDate: null, tagNames: {} });
    expect(screen.queryByRole("button", { name: "Clear Filter" })).toBeNull();

    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(closes).toBe(1);
    fireEvent.mouseDown(screen.getByRole("button", { name: "outside" }));
    expect(closes).toBe(2);
    await act(async () => undefined);
  });
});
