import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { HighlightMatch } from "../../../../shared/components/HighlightMatch";
import { withQueryClient } from "../../../../testing/query-client";
import { SummaryTab } from "./SummaryTab";

vi.mock("../../../../shared/lib/open-external-url", () => ({ openExternalUrl: vi.fn() }));
// With speaker editing on, the tab reads the recording's speakers.
vi.mock("../../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../../testing/fake-backend")).fakeBackend.requester,
}));
// The first mount of the editor loads its schema, which is slow on a busy two-core machine.
vi.setConfig({ testTimeout: 30_000 });

const speakers = { SPEAKER_00: { label: "SPEAKER_00", name: "Ana" } };

describe("SummaryTab", () => {
  it("opens the editor where the summary can be saved, and renders read-only elsewhere", () => {
    const { container, rerender } = render(
      <SummaryTab
        summaryContent="**Ana** agreed"
        summaryBlocks={[]}
        generationState="ready"
        summarizationId="s1"
        onSave={vi.fn()}
      />,
    );
    expect(container.querySelector(".ProseMirror")).not.toBeNull();
    rerender(
      <SummaryTab
        summaryContent="**Ana** agreed"
        summaryBlocks={[]}
        generationState="ready"
        summarizationId="s1"
      />,
    );
    expect(container.querySelector(".ProseMirror")).toBeNull();
    expect(screen.getByText("Ana").tagName).toBe("STRONG");
  });

  it.each([
    [true, "r1", true],
    [false, "r1", false],
    [true, undefined, false],
  ])(
    "draws bold speaker names as chips only with speaker editing on (%s, %s)",
    (enable, recordingId, chip) => {
      const { container } = render(
        <SummaryTab
          summaryContent={{ markdown: "**Ana** agreed with **Bo**" }}
          summaryBlocks={[]}
          generationState="ready"
          speakers={speakers}
          enableSpeakerEditing={enable}
          recordingId={recordingId}
        />,
        { wrapper: withQueryClient() },
      );
      expect(container.querySelector("[data-speaker-chip]") !== null).toBe(chip);
      expect(screen.getByText("Bo").tagName).toBe("STRONG");
    },
  );

  it("shows the template chip, which asks for a new summary, and the retry of the error view", () => {
    const onRegenerate = vi.fn();
    const { rerender } = render(
      <SummaryTab
        summaryContent="Text"
        summaryBlocks={[]}
        generationState="ready"
        showSummaryChip
        summarySettings={{ themeId: "auto_detect" }}
        onRegenerate={onRegenerate}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Auto" }));
    expect(onRegenerate).toHaveBeenCalledTimes(1);
    rerender(
      <SummaryTab
        summaryContent="Text"
        summaryBlocks={[]}
        generationState="ready"
        showSummaryChip
        summarySettings={{ themeId: "auto_detect" }}
      />,
    );
    expect(screen.getByRole("button", { name: "Auto" })).toBeDisabled();
    expect(screen.queryByTestId("template-chevron")).toBeNull();
    rerender(
      <SummaryTab
        summaryContent={null}
        summaryBlocks={[]}
        generationState="error"
        onRegenerate={onRegenerate}
      />,
    );
    expect(screen.getByText("Couldn't Finish Your Summary")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Try Again" }));
    expect(onRegenerate).toHaveBeenCalledTimes(2);
  });

  it("shows structured blocks and the empty view", () => {
    const { rerender } = render(
      <SummaryTab
        summaryContent={{ sections: [] }}
        summaryBlocks={[
          { type: "heading", text: "Plan" },
          { type: "list", items: ["one"] },
          { type: "raw", text: "{}" },
        ]}
        generationState="ready"
      />,
    );
    expect(screen.getByRole("heading", { name: "Plan" })).toBeInTheDocument();
    expect(screen.getByText("one")).toBeInTheDocument();
    rerender(<SummaryTab summaryContent="  " summaryBlocks={[]} generationState="ready" />);
    expect(screen.getByText("No Summary Found.")).toBeInTheDocument();
    expect(screen.getByText("There's nothing to summarize in this recording.")).toBeInTheDocument();
  });
});

describe("HighlightMatch", () => {
  it.each([
    ["Speaker Anna", " ann ", "Ann"],
    ["Speaker Anna", "  ", null],
    ["Speaker Anna", "zoe", null],
  ])("%s with %j highlights %s", (text, query, highlighted) => {
    const { container } = render(<HighlightMatch text={text} query={query} />);
    expect(container.textContent).toBe(text);
    expect(container.querySelector("span")?.textContent ?? null).toBe(highlighted);
  });
});
