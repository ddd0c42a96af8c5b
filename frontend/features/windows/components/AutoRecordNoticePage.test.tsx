import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { AutoRecordNoticePage } from "./AutoRecordNoticePage";
import { advance, commands, installCardWindow } from "./test-helpers";

installCardWindow();

describe("the automatic-recording notice", () => {
  it.each([
    ["?platform=zoom", "Zoom"],
    ["", "Meeting"],
    ["?platform=google_meet&platformDisplayName=Google%20Meet", "Google Meet"],
  ])("with the query %j reads %s and asks to close after 5 s", async (query, subline) => {
    window.history.replaceState(null, "", `/auto-record-popup.html${query}`);
    render(<AutoRecordNoticePage />);
    expect(screen.getByText("Recording started")).toBeInTheDocument();
    expect(screen.getByText(subline)).toBeInTheDocument();
    await advance(4_999);
    expect(commands()).toEqual([]);
    await advance(1);
    expect(commands()).toEqual(["close_auto_record_popup"]);
  });
});
