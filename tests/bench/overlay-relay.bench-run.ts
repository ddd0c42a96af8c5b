import { installFakeShell } from "@shell/testing/fake-shell";
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { createElement, Fragment, useEffect, useState } from "react";
import { expect, it } from "vitest";
import { toStateUpdate, type RecordingStateUpdate } from "../../frontend/features/recording";
import { OverlayApp } from "../../frontend/features/windows";

// A long recording's overlay: every push carries the whole transcript, about 14 times a
// second (the duration every 100 ms and the 250 ms timer). Figures: the bytes a second the
// relay sends, beside the transcript's own text bytes at that rate; and the overlay page's
// time to take one push, beside a bare list of the same texts taking the same push.
const SEGMENTS = 2_500;
const PUSHES_PER_SECOND = 1000 / 100 + 1000 / 250;
const ROUNDS = 15;

const segments = Array.from({ length: SEGMENTS }, (_, i) => ({
  id: `box_${i}`,
  source: i % 2 === 0 ? ("input" as const) : ("output" as const),
  speaker: i % 2 === 0 ? ("You" as const) : ("Speaker 2" as const),
  text: `Segment ${i}: we went through the numbers for the next quarter and agreed on the plan.`,
  timestamp: i * 1000,
  createdAt: i * 1000,
  isFinal: true,
}));

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

function BareList() {
  const [update, setUpdate] = useState<RecordingStateUpdate | null>(null);
  useEffect(() => {
    const take = (event: Event) => setUpdate((event as CustomEvent<RecordingStateUpdate>).detail);
    window.addEventListener("bare-push", take);
    return () => window.removeEventListener("bare-push", take);
  }, []);
  return createElement(
    Fragment,
    null,
    ...(update?.segments ?? []).map((segment) =>
      createElement("p", { key: segment.id }, segment.text),
    ),
  );
}

function pushAt(second: number): RecordingStateUpdate {
  return toStateUpdate("recording", second * 1000, segments);
}

async function timePushes(deliver: (update: RecordingStateUpdate) => void) {
  const times: number[] = [];
  for (let round = 0; round < ROUNDS + 2; round++) {
    const update = pushAt(round + 1);
    const started = performance.now();
    act(() => deliver(update));
    if (round >= 2) times.push(performance.now() - started);
  }
  return median(times);
}

it("overlay relay, 2,500 segments: bytes a second and time per push", async () => {
  const payload = JSON.stringify(pushAt(1));
  const textBytes = segments.reduce((sum, segment) => sum + segment.text.length, 0);
  const relayRate = payload.length * PUSHES_PER_SECOND;
  const textRate = textBytes * PUSHES_PER_SECOND;

  const builds: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    const started = performance.now();
    JSON.stringify(pushAt(round));
    builds.push(performance.now() - started);
  }

  render(createElement(BareList));
  const bare = await timePushes((update) =>
    window.dispatchEvent(new CustomEvent("bare-push", { detail: update })),
  );
  cleanup();

  const shell = installFakeShell({ label: "overlay" });
  Element.prototype.scrollTo = () => undefined;
  const view = render(createElement(OverlayApp));
  await act(() => new Promise((done) => setTimeout(done, 0)));
  act(() => shell.deliver("recording-state-update", pushAt(0)));
  fireEvent.click(view.getByRole("button", { name: "Show transcript" }));
  const overlay = await timePushes((update) => shell.deliver("recording-state-update", update));
  expect(view.getAllByTestId("overlay-segment")).toHaveLength(SEGMENTS);
  cleanup();
  shell.uninstall();

  const mb = (bytes: number) => (bytes / 1_000_000).toFixed(1);
  console.log(
    `[bench] overlay relay, ${SEGMENTS} segments: ${mb(relayRate)} MB/s at ${PUSHES_PER_SECOND} pushes/s ` +
      `(${mb(payload.length)} MB a push, built and serialised in ${median(builds).toFixed(1)} ms; ` +
      `the transcript's text alone ${mb(textRate)} MB/s, ×${(relayRate / textRate).toFixed(1)}); ` +
      `overlay page ${overlay.toFixed(1)} ms a push (bare list ${bare.toFixed(1)} ms, ×${(overlay / bare).toFixed(1)})`,
  );
});
