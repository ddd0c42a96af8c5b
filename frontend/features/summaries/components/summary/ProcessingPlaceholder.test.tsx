import { act, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ProcessingPlaceholder } from "./ProcessingPlaceholder";

afterEach(() => {
  vi.useRealTimers();
});

describe("ProcessingPlaceholder", () => {
  it("cycles its caption every 8 seconds and stops when it goes away", () => {
    vi.useFakeTimers();
    const { unmount } = render(<ProcessingPlaceholder />);
    const captions = ["Analyzing", "Extracting key points", "Writing Summary", "Analyzing"];
    for (const caption of captions) {
      expect(screen.getByText(caption)).toBeInTheDocument();
      act(() => void vi.advanceTimersByTime(8_000));
    }
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
