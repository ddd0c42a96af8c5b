import { afterEach, describe, expect, it, vi } from "vitest";

async function load(built: string | undefined, named: unknown) {
  vi.resetModules();
  if (built !== undefined) vi.stubEnv("VITE_STAND_INS_HOST", built);
  window.__MURVEL_STAND_INS__ = named;
  return (await import("./stand-ins")).atStandIns;
}

describe("atStandIns", () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    delete window.__MURVEL_STAND_INS__;
  });

  it("moves every setting at the build's stand-ins to the address the host named", async () => {
    const atStandIns = await load("127.0.0.1:47821", "127.0.0.1:47905");
    expect(atStandIns("http://127.0.0.1:47821")).toBe("http://127.0.0.1:47905");
    expect(atStandIns("ws://127.0.0.1:47821/v1/listen")).toBe("ws://127.0.0.1:47905/v1/listen");
    expect(atStandIns("127.0.0.1:47821")).toBe("127.0.0.1:47905");
    expect(atStandIns("https://api.murvel.app")).toBe("https://api.murvel.app");
    expect(atStandIns(undefined)).toBeUndefined();
  });

  it.each([
    ["a build without stand-ins", undefined, "127.0.0.1:47905"],
    ["no address from the host", "127.0.0.1:47821", undefined],
    ["an address off this computer", "127.0.0.1:47821", "10.0.0.2:47905"],
    ["an address with more than a port", "127.0.0.1:47821", "127.0.0.1:47905/evil"],
  ])("leaves settings as built with %s", async (_case, built, named) => {
    const atStandIns = await load(built, named);
    expect(atStandIns("http://127.0.0.1:47821/analytics")).toBe("http://127.0.0.1:47821/analytics");
  });
});
