import { beforeEach, describe, expect, it, vi } from "vitest";

const shell = vi.hoisted(() => ({ writeText: vi.fn() }));
vi.mock("@shell", () => ({
  CLIPBOARD_UNAVAILABLE: "clipboard is not available",
  writeText: shell.writeText,
}));

import { copyText } from "./copy-text";

describe("copyText", () => {
  beforeEach(() => {
    shell.writeText.mockReset();
  });

  it.each([
    ["written", () => Promise.resolve(), "copied"],
    [
      "no clipboard in this context",
      () => Promise.reject("clipboard is not available"),
      "unavailable",
    ],
    ["refused", () => Promise.reject(new Error("denied")), "failed"],
  ] as const)("%s", async (_name, answer, outcome) => {
    shell.writeText.mockImplementation(answer);
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(await copyText("mk_secret")).toBe(outcome);
    expect(JSON.stringify(log.mock.calls)).not.toContain("mk_secret");
  });
});
