import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { home, resetLabelServer, server, toasts, work } from "./test-helpers";
import { TagChips } from "./TagChips";

vi.mock("../../../shared/lib/toasts", async () => (await import("./test-helpers")).toastsModule);
vi.mock(
  "../../../shared/api/requester",
  async () => (await import("./test-helpers")).labelRequesterModule,
);

beforeEach(resetLabelServer);

describe("TagChips", () => {
  it("removing a chip reports the rest at once and the chip again when refused", async () => {
    server.refuse.add("DELETE /api/v1/tags/recordings");
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const reports: string[][] = [];
    render(
      <TagChips
        recordingId="r1"
        tags={[work, home]}
        onTagsChange={(next) => reports.push(next.map((t) => t.name))}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Remove work label" }));
    expect(reports).toEqual([["Home"]]);
    await waitFor(() => expect([...(reports.at(-1) ?? [])].sort()).toEqual(["Home", "work"]));
    expect(error).toHaveBeenCalledWith("Error removing tag:", expect.any(Error));
    expect(toasts.error).toEqual([]);
    error.mockRestore();
  });
});
