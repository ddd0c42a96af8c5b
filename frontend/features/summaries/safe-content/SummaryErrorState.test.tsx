import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { SummaryErrorState } from "./SummaryErrorState";

describe("SummaryErrorState", () => {
  it("marks the last step as failed and offers a retry only when one is given", () => {
    const onRetry = vi.fn();
    const { rerender, container } = render(<SummaryErrorState onRetry={onRetry} />);
    expect(screen.getByText("Couldn't Finish Your Summary")).toBeInTheDocument();
    expect(
      [...container.querySelectorAll("li")].map((li) => [
        li.textContent,
        li.hasAttribute("data-failed"),
      ]),
    ).toEqual([
      ["Analyzing", false],
      ["Extracting key points", false],
      ["Writing Summary", true],
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Try Again" }));
    expect(onRetry).toHaveBeenCalledTimes(1);
    rerender(<SummaryErrorState />);
    expect(screen.queryByRole("button")).toBeNull();
  });
});
