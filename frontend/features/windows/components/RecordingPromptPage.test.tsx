import { fireEvent, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  advance,
  commands,
  mountPrompt,
  sent,
  shell,
  show,
  installCardWindow,
} from "./test-helpers";

installCardWindow();

describe("the recording prompt", () => {
  it("says it is ready only once it listens, then counts down 15 s to a dismissal", async () => {
    await mountPrompt();
    expect(shell.log.slice(0, 3)).toEqual([
      "invoke plugin:event|listen",
      "on notification-show",
      "invoke plugin:event|emit_to",
    ]);
    expect(sent()[0]).toEqual({ target: "main", event: "notification-ui-ready", payload: {} });
    show({ title: "", message: "Zoom", appName: "Zoom", bundleId: "zoom" });
    expect(screen.getByText("Meeting detected")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Record$/ })).toBeInTheDocument();

    await advance(10_000);
    // A second prompt restarts the count and is the one later answers echo.
    show({ title: "", message: "", appName: "Example", bundleId: "com.example" });
    expect(screen.getByText("Conversation detected")).toBeInTheDocument();
    await advance(14_000);
    expect(sent().map((entry) => entry.event)).not.toContain("notification-dismissed");
    await advance(1_000);
    expect(sent().at(-1)).toEqual({
      target: "main",
      event: "notification-dismissed",
      payload: { appName: "Example", bundleId: "com.example" },
    });
    expect(commands()).not.toContain("close_notification_window");
    await advance(50);
    expect(commands()).toContain("close_notification_window");
  });

  it("in a window nobody showed, dismisses with empty names once after 15 s", async () => {
    await mountPrompt();
    await advance(30_000);
    const dismissals = sent().filter((entry) => entry.event === "notification-dismissed");
    expect(dismissals).toEqual([
      { target: "main", event: "notification-dismissed", payload: { appName: "", bundleId: "" } },
    ]);
  });

  it("starts with the prompt's names, and opening the app sends nothing", async () => {
    await mountPrompt();
    show({
      title: "Meeting detected",
      message: "Standup",
      actionLabel: "Start recording",
      appName: "Standup",
      bundleId: "zoom",
    });
    fireEvent.click(screen.getByRole("button", { name: /Start recording/ }));
    await advance(60);
    expect(sent().at(-1)).toMatchObject({
      event: "notification-start-recording",
      payload: { appName: "Standup", bundleId: "zoom" },
    });
    expect(commands()).toEqual(["close_notification_window"]);

    fireEvent.click(screen.getByText("Zoom"));
    await advance(299);
    expect(commands()).toEqual(["close_notification_window", "focus_main_window"]);
    await advance(1);
    expect(commands().at(-1)).toBe("close_notification_window");
    expect(sent().at(-1)?.event).toBe("notification-start-recording");
  });
});
