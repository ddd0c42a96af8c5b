import { fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../../auth";
import type { SummaryActionItem } from "../../lib/action-items";
import { withQueryCache } from "../../../../testing/query-client";
import {
  ActionItemsSection as UnwrappedActionItemsSection,
  type ActionItemsSectionProps,
} from "./ActionItemsSection";

vi.mock("../../lib/rive-runtime", () => ({
  loadRive: () => ({ animationNames: [], play: vi.fn(), pause: vi.fn(), cleanup: vi.fn() }),
}));

// The section reads the user's app defaults through the server-state cache.
const ActionItemsSection = withQueryCache(UnwrappedActionItemsSection);

const signedOut = { user: null } as unknown as AuthContextValue;
const wrapper = ({ children }: { children: ReactNode }) => (
  <AuthContext.Provider value={signedOut}>{children}</AuthContext.Provider>
);
const show = (props: Partial<ActionItemsSectionProps>) =>
  render(<ActionItemsSection actionItems={[]} generationState="ready" {...props} />, { wrapper });

const item = (
  id: string,
  title: string,
  extra: Partial<SummaryActionItem> = {},
): SummaryActionItem => ({
  id,
  title,
  children: [],
  ...extra,
});

describe("ActionItemsSection rows", () => {
  it.each([
    {
      name: "an item with two children: a heading and two rows",
      items: [
        item("p", "Plan launch", {
          description: "Q3",
          children: [item("c1", "Book room"), item("c2", "Send invite")],
        }),
      ],
      selfRows: true,
      headings: ["Plan launch"],
      rows: ["Book room", "Send invite"],
    },
    {
      name: "an item without children: one row of its own, no heading",
      items: [item("s", "Call Ana")],
      selfRows: true,
      headings: [],
      rows: ["Call Ana"],
    },
    {
      name: "without self rows: only its heading",
      items: [item("s", "Call Ana", { description: "About pricing" })],
      selfRows: false,
      headings: ["Call Ana"],
      rows: [],
    },
  ])("$name", ({ items, selfRows, headings, rows }) => {
    show({ actionItems: items, renderSelfAsRowWhenNoChildren: selfRows });
    expect(screen.getByText("NEXT STEPS")).toBeInTheDocument();
    expect(screen.queryAllByRole("heading", { level: 4 }).map((h) => h.textContent)).toEqual(
      headings,
    );
    expect(
      screen.queryAllByTestId("action-row").map((r) => r.querySelector("p")?.textContent),
    ).toEqual(rows);
  });

  it("shows a description equal to the preview once, in the bubble, with a readable due date", () => {
    show({
      actionItems: [
        item("m", "Email Bo", {
          actionType: "draft_email",
          preview: "Hi Bo,\nsee attached",
          description: "Hi Bo,\nsee attached",
          dueDate: "2024-03-01 14:05:00",
        }),
      ],
    });
    const row = screen.getByTestId("action-row");
    expect(within(row).getAllByText(/see attached/)).toHaveLength(1);
    expect(within(row).getByAltText("email icon")).toHaveAttribute(
      "src",
      "/action-icons/email.svg",
    );
    expect(within(row).getByText(/^Mar 1, \d{1,2}:05 [AP]M$/)).toBeInTheDocument();
  });

  it.each([
    { isReadOnly: true, withCalendar: false },
    { isReadOnly: true, withCalendar: true },
    { isReadOnly: false, withCalendar: true },
  ])(
    "read-only $isReadOnly with a calendar action $withCalendar",
    ({ isReadOnly, withCalendar }) => {
      const onAddToCalendar = vi.fn();
      show({
        actionItems: [item("a", "Call")],
        isReadOnly,
        ...(withCalendar ? { onAddToCalendar } : {}),
      });
      const box = screen.getByRole("checkbox");
      expect(box).not.toBeChecked();
      if (isReadOnly) expect(box).toBeDisabled();
      else expect(box).toBeEnabled();
      const button = screen.queryByRole("button", { name: "Add to Calendar" });
      expect(button !== null).toBe(withCalendar);
      if (button) {
        fireEvent.click(button);
        expect(onAddToCalendar).toHaveBeenCalledWith(
          expect.objectContaining({ id: "a-self", title: "Call" }),
        );
      }
    },
  );
});

describe("ActionItemsSection without items", () => {
  it.each([
    [{ generationState: "processing" as const }, "Identifying action items"],
    [{ generationState: "empty" as const, isGlobalProcessing: true }, "Identifying action items"],
    [{ generationState: "error" as const }, "Action items unavailable"],
    [{ generationState: "empty" as const }, "No action items found"],
    [{ generationState: "ready" as const }, "No action items found"],
  ])("%j shows %s", (props, title) => {
    show(props);
    expect(screen.getByRole("heading", { name: title })).toBeInTheDocument();
  });

  it("shows the still picture of the empty state while no animation has loaded", () => {
    const { container } = show({ generationState: "empty" });
    expect(container.querySelector("img[src='/animations/no_action.svg']")).not.toBeNull();
  });
});
