import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../../testing/fake-backend";
import { SummaryTab } from "./SummaryTab";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../../testing/fake-backend")).fakeBackend.requester,
}));

const speakers = {
  SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: "Ana" } },
  SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Bo" } },
};

function caretIn(element: Element, offset: number) {
  const range = document.createRange();
  range.setStart(element.firstChild!, offset);
  range.collapse(true);
  getSelection()!.removeAllRanges();
  getSelection()!.addRange(range);
}

beforeEach(() => {
  fakeBackend.reset();
  fakeBackend.on("GET /api/v2/transcript-edit/r1/speakers", {
    body: {
      speakers: [
        { speakerId: "SPEAKER_00", label: "SPEAKER_00", name: "Ana" },
        { speakerId: "SPEAKER_01", label: "SPEAKER_01", name: "Bo" },
      ],
    },
  });
  localStorage.clear();
});

describe("speaker names in a summary", () => {
  it("the caret on a name opens the speakers; a rename to another's name in other case is refused", async () => {
    render(
      <QueryClientProvider client={new QueryClient()}>
        <SummaryTab
          summaryContent="Ana opened and Bo closed."
          summaryBlocks={[]}
          generationState="ready"
          recordingId="r1"
          speakers={speakers}
          enableSpeakerEditing
        />
      </QueryClientProvider>,
    );
    const paragraph = screen.getByText("Ana opened and Bo closed.");
    caretIn(paragraph, 5);
    fireEvent.mouseUp(paragraph);
    expect(screen.queryByRole("dialog")).toBeNull();

    caretIn(paragraph, 1);
    fireEvent.mouseUp(paragraph);
    const dialog = await screen.findByRole("dialog", { name: "Speakers" });
    expect(
      within(dialog).getByText("Manage speakers referenced in this summary"),
    ).toBeInTheDocument();
    const anaRow = (await within(dialog).findByText("Ana")).closest("[data-speaker-id]")!;
    fireEvent.click(within(anaRow as HTMLElement).getByText("Edit"));

    const rename = await screen.findByRole("dialog", { name: "Rename speaker" });
    const field = within(rename).getByLabelText("Speaker Name");
    fireEvent.change(field, { target: { value: "bO" } });
    fireEvent.click(within(rename).getByText("Save changes"));
    expect(await within(rename).findByText("Speaker already exists")).toBeInTheDocument();
    expect(fakeBackend.requests.filter((r) => r.method !== "GET")).toEqual([]);
    expect(within(rename).queryByText("Edit In All Summaries")).toBeNull();
  });
});
