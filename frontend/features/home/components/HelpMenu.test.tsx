import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { EXTERNAL_LINKS } from "../../../shared/config";
import { HELP_MENU_CLOSE_MS, HelpMenu } from "./HelpMenu";

const opened = vi.hoisted(() => [] as string[]);
vi.mock("../../../shared/lib/open-external-url", () => ({
  openExternalUrl: async (url: string) => void opened.push(url),
}));

const helpButton = () => screen.getByRole("button", { name: "Help" });
const menu = () => screen.queryByRole("menu", { name: "Help" });

beforeEach(() => {
  opened.length = 0;
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe("HelpMenu", () => {
  it.each([
    ["FAQs", EXTERNAL_LINKS.helpGuide],
    ["Get Support", `mailto:${EXTERNAL_LINKS.supportEmail}`],
    ["Join Murvel Community", EXTERNAL_LINKS.community],
    ["Slack Community", EXTERNAL_LINKS.slackCommunity],
    ["Got ideas? Share with us", EXTERNAL_LINKS.feedback],
  ])("%s opens its address and closes the menu", (label, url) => {
    render(<HelpMenu />);
    fireEvent.click(helpButton());
    expect(helpButton()).toHaveAttribute("aria-expanded", "true");
    fireEvent.click(screen.getByRole("menuitem", { name: label }));
    expect(opened).toEqual([url]);
    expect(helpButton()).toHaveAttribute("aria-expanded", "false");
  });

  it("lists the five entries in order", () => {
    render(<HelpMenu />);
    fireEvent.click(helpButton());
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual([
      "FAQs",
      "Get Support",
      "Join Murvel Community",
      "Slack Community",
      "Got ideas? Share with us",
    ]);
  });

  it("closes on a press outside, and leaves the page only after its fade", () => {
    render(
      <>
        <p>Library</p>
        <HelpMenu />
      </>,
    );
    fireEvent.click(helpButton());
    fireEvent.mouseDown(screen.getByRole("menuitem", { name: "FAQs" }));
    expect(helpButton()).toHaveAttribute("aria-expanded", "true");
    fireEvent.mouseDown(screen.getByText("Library"));
    expect(helpButton()).toHaveAttribute("aria-expanded", "false");
    act(() => {
      vi.advanceTimersByTime(HELP_MENU_CLOSE_MS - 1);
    });
    expect(menu()).toBeInTheDocument();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(menu()).not.toBeInTheDocument();
  });

  it("keeps the fading menu when reopened during the fade", () => {
    render(<HelpMenu />);
    fireEvent.click(helpButton());
    fireEvent.click(helpButton());
    act(() => {
      vi.advanceTimersByTime(HELP_MENU_CLOSE_MS / 2);
    });
    fireEvent.click(helpButton());
    act(() => {
      vi.advanceTimersByTime(HELP_MENU_CLOSE_MS * 2);
    });
    expect(menu()).toBeInTheDocument();
    expect(helpButton()).toHaveAttribute("aria-expanded", "true");
  });
});
