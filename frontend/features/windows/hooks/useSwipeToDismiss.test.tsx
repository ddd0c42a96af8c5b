import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { AutoRecordNoticePage } from "../components/AutoRecordNoticePage";
import {
  advance,
  cardOf,
  commands,
  mountPrompt,
  sent,
  installCardWindow,
} from "../components/test-helpers";

installCardWindow();

describe("the swipe of either card", () => {
  const dismissed = () => sent().some((entry) => entry.event === "notification-dismissed");

  it.each([
    ["a 100 px drag on a 340 px card springs back", [100], false],
    ["a 130 px drag dismisses (threshold 119)", [130], true],
    ["a pull to the left moves 15 % and never dismisses", [-200], false],
  ])("%s", async (_, moves, dismisses) => {
    await mountPrompt();
    const card = cardOf("recording-prompt");
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 500 });
    for (const dx of moves) fireEvent.pointerMove(card, { pointerId: 1, clientX: 500 + dx });
    if (moves[0]! < 0) expect(card.style.transform).toBe("translateX(-30px)");
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 500 + moves.at(-1)! });
    await advance(200);
    expect(dismissed()).toBe(dismisses);
    expect(card.style.transform).toBe(dismisses ? "translateX(420px)" : "translateX(0px)");
  });

  it("a vertical wheel does nothing; a horizontal one decides 100 ms after its last event", async () => {
    await mountPrompt();
    const card = cardOf("recording-prompt");
    fireEvent.wheel(card, { deltaX: 5, deltaY: 40 });
    expect(card.style.transform).toBe("translateX(0px)");
    fireEvent.wheel(card, { deltaX: -70, deltaY: 0 });
    await advance(90);
    fireEvent.wheel(card, { deltaX: -70, deltaY: 0 });
    expect(card.style.transform).toBe("translateX(140px)");
    await advance(90);
    expect(dismissed()).toBe(false);
    await advance(30);
    expect(dismissed()).toBe(true);
  });

  it("on the notice, a click ending a drag opens nothing; a plain click opens and closes", async () => {
    render(<AutoRecordNoticePage />);
    await advance(0);
    const card = cardOf("auto-record-notice");
    const open = screen.getByRole("button", { name: "Open Murvel" });
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 0 });
    fireEvent.pointerMove(card, { pointerId: 1, clientX: 100 });
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 100 });
    fireEvent.click(open);
    await advance(200);
    expect(commands()).toEqual([]);

    fireEvent.pointerDown(card, { pointerId: 2, clientX: 0 });
    fireEvent.pointerUp(card, { pointerId: 2, clientX: 0 });
    fireEvent.click(open);
    await advance(300);
    expect(commands()).toEqual(["focus_main_window", "close_auto_record_popup"]);
  });
});
