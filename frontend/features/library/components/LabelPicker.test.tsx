import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordingTag } from "../../../shared/types/recording";
import { LabelPicker } from "./LabelPicker";
import { resetLabelServer, server, toasts, work } from "./test-helpers";

vi.mock("../../../shared/lib/toasts", async () => (await import("./test-helpers")).toastsModule);
vi.mock(
  "../../../shared/api/requester",
  async () => (await import("./test-helpers")).labelRequesterModule,
);

beforeEach(resetLabelServer);

function renderPicker(tags: RecordingTag[] = []) {
  const reports: string[][] = [];
  render(
    <LabelPicker
      recordingId="r/1"
      tags={tags}
      onClose={() => undefined}
      onTagsUpdate={(next) => reports.push(next.map((t) => t.name))}
    />,
  );
  return reports;
}

const row = (name: string) => screen.getByRole("menuitemcheckbox", { name });

describe("LabelPicker", () => {
  it("lists labels by name and assigns one, encoding the recording id", async () => {
    const reports = renderPicker();
    await waitFor(() => expect(screen.getAllByRole("menuitemcheckbox")).toHaveLength(2));
    expect(screen.getAllByRole("menuitemcheckbox").map((b) => b.textContent)).toEqual([
      "Home",
      "work",
    ]);
    fireEvent.click(row("Home"));
    expect(row("Home")).toHaveAttribute("aria-checked", "true");
    expect(reports.at(-1)).toEqual(["Home"]);
    await waitFor(() =>
      expect(server.calls).toContain('POST /api/v1/tags/recordings/r%2F1 {"tagIds":["t2"]}'),
    );
  });

  it("a refused toggle restores that label and says so", async () => {
    server.refuse.add("DELETE /api/v1/tags/recordings");
    const reports = renderPicker([work]);
    await waitFor(() => expect(row("work")).toHaveAttribute("aria-checked", "true"));
    fireEvent.click(row("work"));
    expect(row("work")).toHaveAttribute("aria-checked", "false");
    await waitFor(() => expect(toasts.error).toEqual(["Failed to update label"]));
    expect(row("work")).toHaveAttribute("aria-checked", "true");
    expect(reports).toEqual([[], ["work"]]);
  });

  it("refuses a name that differs only in case, sending nothing", async () => {
    renderPicker();
    await waitFor(() => expect(screen.getAllByRole("menuitemcheckbox")).toHaveLength(2));
    fireEvent.click(screen.getByRole("button", { name: "Add Label" }));
    fireEvent.change(screen.getByPlaceholderText("Label name"), { target: { value: " Work " } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(toasts.error).toEqual(["Label already exists"]);
    expect(server.calls).toEqual(["GET /api/v1/tags"]);
  });

  it("creates a label, selects it, and unselects it when the assignment is refused", async () => {
    server.refuse.add("POST /api/v1/tags/recordings");
    const reports = renderPicker();
    await waitFor(() => expect(screen.getAllByRole("menuitemcheckbox")).toHaveLength(2));
    fireEvent.click(screen.getByRole("button", { name: "Add Label" }));
    fireEvent.change(screen.getByPlaceholderText("Label name"), { target: { value: "Urgent" } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    await waitFor(() => expect(toasts.success).toEqual(["Label created"]));
    await waitFor(() => expect(toasts.error).toEqual(["Failed to add label to recording"]));
    expect(row("Urgent")).toHaveAttribute("aria-checked", "false");
    expect(reports).toEqual([["Urgent"], []]);
    expect(server.calls).toContain('POST /api/v1/tags {"name":"Urgent"}');
  });

  it("deleting an assigned label removes it at once and brings it back when refused", async () => {
    server.refuse.add("DELETE /api/v1/tags/t1");
    const reports = renderPicker([work]);
    await waitFor(() => expect(row("work")).toHaveAttribute("aria-checked", "true"));
    fireEvent.click(screen.getByRole("button", { name: "work options" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.queryByRole("menuitemcheckbox", { name: "work" })).toBeNull();
    expect(reports.at(-1)).toEqual([]);
    await waitFor(() => expect(toasts.error).toEqual(["Failed to delete label"]));
    expect(row("work")).toHaveAttribute("aria-checked", "true");
    expect(reports.at(-1)).toEqual(["work"]);
  });

  it("renames with a random #rrggbb colour when the label's own is no hex colour", async () => {
    server.tags = [{ id: "t3", name: "Old", color: "blue" }];
    renderPicker();
    await waitFor(() => expect(screen.getAllByRole("menuitemcheckbox")).toHaveLength(1));
    fireEvent.click(screen.getByRole("button", { name: "Old options" }));
    fireEvent.click(screen.getByRole("button", { name: "Rename" }));
    fireEvent.change(screen.getByRole("textbox", { name: "Label name" }), {
      target: { value: "New" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(toasts.success).toEqual(["Label renamed"]));
    const patch = server.calls.find((c) => c.startsWith("PATCH"))!;
    expect(patch).toMatch(/^PATCH \/api\/v1\/tags\/t3 \{"name":"New","color":"#[0-9a-f]{6}"\}$/);
  });
});
