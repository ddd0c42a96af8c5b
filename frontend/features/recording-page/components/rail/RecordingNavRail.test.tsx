import { fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { EXTERNAL_LINKS } from "../../../../shared/config";
import { SidebarProvider } from "../../../chrome";
import { RecordingNavRail } from "./RecordingNavRail";

const opened = vi.hoisted(() => [] as string[]);
const recorder = vi.hoisted(() => ({ isConnected: false }));
vi.mock("../../../../shared/lib/open-external-url", () => ({
  openExternalUrl: async (url: string) => void opened.push(url),
}));
vi.mock("../../../recorder-sync", () => ({ useOptionalDeviceSync: () => recorder }));

function show() {
  return render(
    <SidebarProvider>
      <MemoryRouter initialEntries={["/app/recordings/r1"]}>
        <RecordingNavRail />
      </MemoryRouter>
    </SidebarProvider>,
  );
}

beforeEach(() => {
  opened.length = 0;
  localStorage.clear();
  recorder.isConnected = false;
});

describe("RecordingNavRail", () => {
  it("leads to the main page's views, Home marked, and opens the outside pages", () => {
    show();
    const links = screen.getAllByRole("link");
    expect(links.map((link) => [link.textContent, link.getAttribute("href")])).toEqual([
      ["Home", "/app"],
      ["Ask Murvel", "/app/ask"],
      ["Actions", "/app/tasks"],
      ["Settings", "/app/settings"],
    ]);
    expect(screen.getByRole("link", { name: "Home" })).toHaveAttribute("aria-current", "page");
    fireEvent.click(screen.getByRole("button", { name: "Feedback" }));
    fireEvent.click(screen.getByRole("button", { name: "Slack Community" }));
    expect(opened).toEqual([EXTERNAL_LINKS.feedback, EXTERNAL_LINKS.slackCommunity]);
  });

  it.each([
    [false, "Murvel Disconnected", "/murvel-disconnected.png"],
    [true, "Murvel Connected", "/murvel-connected.png"],
  ])("shows the recorder connected=%s", (connected, label, picture) => {
    recorder.isConnected = connected;
    show();
    const state = screen.getByTestId("recorder-state");
    expect(state).toHaveTextContent(label);
    expect(state.querySelector("img")).toHaveAttribute("src", picture);
  });

  it("hides with the collapsed sidebar", () => {
    localStorage.setItem("murvel-sidebar-collapsed", "true");
    show();
    expect(screen.getByTestId("recording-nav-rail")).toHaveAttribute("aria-hidden", "true");
    expect(screen.queryByRole("link", { name: "Home" })).not.toBeInTheDocument();
  });
});
