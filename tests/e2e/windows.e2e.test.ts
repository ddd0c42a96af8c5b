import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { findAppPid, isRunning, type Profile, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

describe("closing the main window", () => {
  let app: RunningApp;
  let profile: Profile;
  let page: Session;

  beforeAll(async () => {
    app = await startApp();
    ({ profile, page } = app);
  });

  afterAll(() => app?.stop());

  it("closes the satellite windows with it and ends the app", async () => {
    for (const label of ["overlay", "notification", "popup", "auto_record_popup"]) {
      expect(await page.invoke("__test_open_window", { label })).toEqual({ ok: true, value: null });
      expect(await page.invoke("plugin:window|is_visible", { label })).toEqual({ ok: true, value: true });
    }
    // Closing a satellite leaves everything else open.
    expect(await page.invoke("plugin:window|close", { label: "popup" })).toEqual({ ok: true, value: null });
    await waitFor(async () => (await page.invoke("plugin:window|is_visible", { label: "popup" })).ok === false, "popup gone");
    expect(await page.invoke("plugin:window|is_visible", { label: "overlay" })).toEqual({ ok: true, value: true });

    const pid = findAppPid(profile);
    expect(pid).toBeDefined();
    page.invoke("plugin:window|close").catch(() => undefined);
    // The app ends only once no window is left, so the satellites went with main.
    await waitFor(() => !isRunning(pid!), "the app to end");
  });
});
