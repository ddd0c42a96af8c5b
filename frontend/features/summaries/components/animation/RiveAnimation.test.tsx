import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RiveLoadOptions } from "../../lib/rive-runtime";
import { RiveAnimation } from "./RiveAnimation";

const runtime = vi.hoisted(() => ({
  loads: [] as {
    options: RiveLoadOptions;
    handle: Record<string, ReturnType<typeof vi.fn> | string[]>;
  }[],
  withTriggers: true,
}));
vi.mock("../../lib/rive-runtime", () => ({
  loadRive: (options: RiveLoadOptions) => {
    const handle = {
      animationNames: ["idle", "wave"],
      play: vi.fn(),
      pause: vi.fn(),
      cleanup: vi.fn(),
      ...(runtime.withTriggers ? { fireTrigger: vi.fn() } : {}),
    };
    runtime.loads.push({ options, handle });
    return handle;
  },
}));

const last = () => runtime.loads.at(-1)!;
const fired = () =>
  (last().handle.fireTrigger as ReturnType<typeof vi.fn>).mock.calls.map(([name]) => name);

beforeEach(() => {
  runtime.loads = [];
  runtime.withTriggers = true;
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("RiveAnimation", () => {
  it("fires triggers 60, 180 and 300 ms after loading, in order", () => {
    render(<RiveAnimation src="/a.riv" stateMachines={["main"]} triggers={["a", "b", "c"]} />);
    act(() => last().options.onLoad());
    const at = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
    at(59);
    expect(fired()).toEqual([]);
    at(1);
    expect(fired()).toEqual(["a"]);
    at(119);
    expect(fired()).toEqual(["a"]);
    at(1);
    expect(fired()).toEqual(["a", "b"]);
    at(120);
    expect(fired()).toEqual(["a", "b", "c"]);
  });

  it.each([
    ["unmounting", (utils: ReturnType<typeof render>) => utils.unmount()],
    [
      "another animation",
      (utils: ReturnType<typeof render>) =>
        utils.rerender(<RiveAnimation src="/b.riv" triggers={["a"]} />),
    ],
  ])("%s before 60 ms cancels the triggers and frees the runtime", (_name, change) => {
    const utils = render(<RiveAnimation src="/a.riv" triggers={["a"]} />);
    const first = runtime.loads[0]!;
    act(() => first.options.onLoad());
    act(() => void vi.advanceTimersByTime(59));
    change(utils);
    act(() => void vi.advanceTimersByTime(1000));
    expect(first.handle.fireTrigger).not.toHaveBeenCalled();
    expect(first.handle.cleanup).toHaveBeenCalled();
  });

  it("keeps firing the rest when one trigger fails, and logs it", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    render(<RiveAnimation src="/a.riv" triggers={["bad", "good"]} />);
    (last().handle.fireTrigger as ReturnType<typeof vi.fn>).mockImplementationOnce(() => {
      throw new Error("no input");
    });
    act(() => last().options.onLoad());
    act(() => void vi.advanceTimersByTime(300));
    expect(fired()).toEqual(["bad", "good"]);
    expect(warn).toHaveBeenCalledWith("Failed to fire Rive trigger", "bad", expect.any(Error));
  });

  it("fires nothing through a runtime without triggers", () => {
    runtime.withTriggers = false;
    render(<RiveAnimation src="/a.riv" triggers={["a"]} />);
    expect(() => {
      act(() => last().options.onLoad());
      act(() => void vi.advanceTimersByTime(300));
    }).not.toThrow();
  });

  it.each([
    { props: {}, played: "idle", paused: false, passed: {} },
    { props: { autoplay: false }, played: null, paused: true, passed: {} },
    {
      props: { animations: ["wave"], stateMachines: ["sm"] },
      played: null,
      paused: false,
      passed: { stateMachines: ["sm"], animations: ["wave"] },
    },
  ])("starts as asked: $props", ({ props, played, paused, passed }) => {
    render(<RiveAnimation src="/a.riv" {...props} />);
    act(() => last().options.onLoad());
    expect(last().options).toMatchObject(passed);
    if (!("animations" in props)) {
      expect(last().options).not.toHaveProperty("animations");
      expect(last().options).not.toHaveProperty("stateMachines");
    }
    expect(last().handle.play).toHaveBeenCalledTimes(played ? 1 : 0);
    if (played) expect(last().handle.play).toHaveBeenCalledWith(played);
    expect(last().handle.pause).toHaveBeenCalledTimes(paused ? 1 : 0);
  });

  it("shows its still picture until the animation loads, and keeps it when it cannot", () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    render(<RiveAnimation src="/a.riv" fallback={<img alt="still" />} />);
    expect(screen.getByAltText("still")).toBeInTheDocument();
    act(() => last().options.onLoadError(new Error("404")));
    expect(screen.getByAltText("still")).toBeInTheDocument();
    act(() => last().options.onLoad());
    expect(screen.queryByAltText("still")).toBeNull();
  });
});
