import { act, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ProcessingPlaceholder } from "./ProcessingPlaceholder";

afterEach(() => {
  vi.useRealTimers();
});

const currentStep = () => screen.getByRole("listitem", { current: "step" }).textContent;

describe("ProcessingPlaceholder", () => {
  it("moves to the next step every 8 seconds, back to Analyzing at 24 s, and stops when it goes away", () => {
    vi.useFakeTimers();
    const { unmount } = render(<ProcessingPlaceholder />);
    expect(screen.getByText("Summarizing Your Recording Into Notes")).toBeInTheDocument();
    for (const step of ["Analyzing", "Extracting key points", "Writing Summary", "Analyzing"]) {
      expect(currentStep()).toBe(step);
      act(() => void vi.advanceTimersByTime(8_000));
    }
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
