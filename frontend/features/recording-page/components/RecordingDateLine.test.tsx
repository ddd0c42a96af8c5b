import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { formatDateTimeShort } from "../../summaries";
import { RecordingDateLine, type RecordingDateLineProps } from "./RecordingDateLine";

const RECORDED = "2024-03-04T15:00:00Z";
const STARTS = "2024-03-04T14:30:00Z";

function show(props: Partial<RecordingDateLineProps> = {}) {
  const link = {
    updateCalendarEventLink: vi.fn(async () => undefined),
    isUpdating: false,
  };
  render(
    <RecordingDateLine
      recording={{ id: "r1", recordingAt: RECORDED }}
      calendarEvent={undefined}
      link={link}
      {...props}
    />,
  );
  return link;
}

const buttons = () => screen.queryAllByRole("button").map((button) => button.textContent);

describe("RecordingDateLine", () => {
  it("shows the linked event with its start, and unlinks it", () => {
    const choose = vi.fn();
    const link = show({
      calendarEvent: { id: "e1", summary: "Weekly sync", startTime: STARTS },
      onChooseEvent: choose,
    });
    const chip = screen.getByTestId("calendar-chip");
    expect(chip).toHaveTextContent("Weekly sync");
    expect(chip).toHaveTextContent(formatDateTimeShort(STARTS));
    expect(screen.getByTestId("recording-date-line")).toHaveTextContent(
      formatDateTimeShort(RECORDED),
    );
    fireEvent.click(screen.getByRole("button", { name: "Change" }));
    expect(choose).toHaveBeenCalledOnce();
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(link.updateCalendarEventLink).toHaveBeenCalledWith(null);
  });

  it("names an event it only knows by id, and takes no failure of the unlink to its caller", () => {
    const link = show({ recording: { id: "r1", calendarEventId: "e9" } });
    link.updateCalendarEventLink.mockRejectedValueOnce(new Error("offline"));
    expect(screen.getByTestId("calendar-chip")).toHaveTextContent("Linked calendar event");
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(link.updateCalendarEventLink).toHaveBeenCalledWith(null);
  });

  it.each([
    ["a time and a chooser", { id: "r1", createdAt: RECORDED }, true, ["Link Calendar Event"]],
    ["no chooser yet", { id: "r1", recordingAt: RECORDED }, false, []],
    ["no time to look around", { id: "r1" }, true, []],
  ])("without a link, with %s, offers %j", (_case, recording, chooser, offered) => {
    show({ recording, onChooseEvent: chooser ? vi.fn() : undefined });
    expect(buttons()).toEqual(offered);
  });

  it("holds its buttons while a link change runs", () => {
    render(
      <RecordingDateLine
        recording={{ id: "r1", calendarEventId: "e1" }}
        calendarEvent={null}
        link={{ updateCalendarEventLink: vi.fn(), isUpdating: true }}
        onChooseEvent={vi.fn()}
      />,
    );
    expect(screen.getByRole("button", { name: "Change" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Remove" })).toBeDisabled();
  });
});
