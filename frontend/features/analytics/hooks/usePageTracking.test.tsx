import { act, render } from "@testing-library/react";
import { useEffect } from "react";
import { MemoryRouter, useNavigate, type NavigateFunction } from "react-router";
import { describe, expect, it } from "vitest";
import { fakeTracker } from "../../../testing/fake-tracker";
import { usePageTracking } from "./usePageTracking";

describe("usePageTracking", () => {
  it("records each change of path or query, with an exit only when the screen changes", () => {
    const tracker = fakeTracker();
    let navigate: NavigateFunction = () => undefined;
    function Probe() {
      usePageTracking(tracker);
      const go = useNavigate();
      useEffect(() => void (navigate = go), [go]);
      return null;
    }
    render(
      <MemoryRouter initialEntries={["/app"]}>
        <Probe />
      </MemoryRouter>,
    );
    act(() => void navigate("/app/tasks"));
    act(() => void navigate("/app/tasks?filter=open"));
    act(() => void navigate("/app/recordings/r1"));
    expect(tracker.log).toEqual([
      "screen_viewed home",
      "screen_exit home",
      "screen_viewed tasks",
      "screen_viewed tasks",
      "screen_exit tasks",
      "screen_viewed recording_detail",
    ]);
  });
});
