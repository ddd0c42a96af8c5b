import { fireEvent, render, screen, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { expect, it, vi } from "vitest";
import type { ActionItem } from "../../api/action-item-types";
import type { ActionCard } from "../../lib/action-cards";
import { ActionReviewCard } from "./ActionReviewCard";

const reminder: ActionCard = {
  id: "r1",
  type: "create_reminder",
  title: "Book the room",
  payload: { reminder: { title: "Book the room", dueDateTime: "2026-03-05T09:07" } },
  metadata: null,
  raw: {} as ActionItem,
};

it("edits a reminder's due time in the shared picker and sends it as an instant", () => {
  const onUpdateDueDate = vi.fn();
  render(
    <MemoryRouter>
      <ActionReviewCard
        action={reminder}
        onClose={() => undefined}
        onOpenRecording={() => undefined}
        onExport={async () => true}
        onUpdateDueDate={onUpdateDueDate}
        defaultProviderByCategory={{}}
        connected={[]}
        exporting={false}
      />
    </MemoryRouter>,
  );
  const card = screen.getByRole("dialog", { name: "Review" });
  fireEvent.click(within(card).getByRole("button", { name: "Edit reminder" }));
  expect(card.querySelector('input[type="datetime-local"]')).toBeNull();

  fireEvent.click(within(card).getByRole("button", { name: /Mar 5.* at 9:07 AM/ }));
  fireEvent.change(screen.getByRole("combobox", { name: "Minute" }), { target: { value: "30" } });
  expect(onUpdateDueDate).toHaveBeenLastCalledWith("r1", new Date(2026, 2, 5, 9, 30).toISOString());
  // The card shows the picked time at once, before the server answers.
  expect(within(card).getAllByText(/Mar 5.* at 9:30 AM/).length).toBeGreaterThan(0);
  // The picker opens inside the review dialog's tree: pressing in it leaves the dialog open.
  fireEvent.click(screen.getByRole("button", { name: "Done" }));
  expect(screen.getByRole("dialog", { name: "Review" })).toBeInTheDocument();

  fireEvent.click(within(card).getByRole("button", { name: "Clear date" }));
  expect(onUpdateDueDate).toHaveBeenLastCalledWith("r1", null);
}, 20_000);
