import { vi } from "vitest";

/** A tracker that logs what it was told, in order. */
export function fakeTracker() {
  const log: string[] = [];
  return {
    log,
    startSession: vi.fn(() => log.push("start")),
    endSession: vi.fn(() => log.push("end")),
    track: vi.fn((event: string, properties?: Record<string, unknown>) =>
      log.push(properties?.screen_name ? `${event} ${String(properties.screen_name)}` : event),
    ),
  };
}
