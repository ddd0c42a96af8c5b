import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Profile } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

describe("permission commands in the running app", () => {
  let app: RunningApp;
  let profile: Profile;
  let page: Session;

  beforeAll(async () => {
    // A sound server address where none listens, whatever the environment names.
    app = await startApp({ PULSE_SERVER: "unix:/nonexistent/murvel-e2e/native" });
    ({ profile, page } = app);
  });

  afterAll(() => app?.stop());

  it("answers statuses with their keys in order and rejects unknown names", async () => {
    // Serialised in the page: WebDriver does not keep the order of an object's keys.
    const accessibility = await page.evaluate<string>(
      `return JSON.stringify(await window.__SHELL__.invoke("check_permission_status", { permission: "accessibility" }))`,
    );
    expect(accessibility).toBe(
      '{"status":"granted","can_request":false,"requires_settings":false}',
    );

    // No sound server, so the microphone cannot be tried.
    const all = await page.invoke("check_all_permissions");
    expect(all.ok).toBe(true);
    const statuses = all.value as Record<string, { status: string }>;
    expect(Object.keys(statuses).sort()).toEqual([
      "accessibility",
      "autostart",
      "microphone",
      "screenrecording",
    ]);
    expect(statuses.microphone?.status).toBe("notdetermined");
    expect(statuses.autostart?.status).toBe("notdetermined");

    expect(await page.invoke("request_permission", { permission: "Camera" })).toEqual({
      ok: false,
      error:
        "invalid args `permission` for command `request_permission`: unknown variant `Camera`, expected one of " +
        "`microphone`, `screenrecording`, `accessibility`, `autostart`",
    });
  });

  it("switches start at login through the command and the autostart plugin alike", async () => {
    const entry = join(
      profile.root,
      "config",
      "autostart",
      "com.darnwick.murvel-desktop-app.desktop",
    );
    expect(await page.invoke("plugin:autostart|is_enabled")).toEqual({ ok: true, value: false });

    expect(await page.invoke("set_autostart_enabled", { enabled: true })).toEqual({
      ok: true,
      value: null,
    });
    expect(readFileSync(entry, "utf8")).toContain("Name=Murvel\n");
    expect(await page.invoke("plugin:autostart|is_enabled")).toEqual({ ok: true, value: true });

    expect(await page.invoke("plugin:autostart|disable")).toEqual({ ok: true, value: null });
    expect(existsSync(entry)).toBe(false);
    const autostart = await page.invoke("check_permission_status", { permission: "autostart" });
    expect((autostart.value as { status: string }).status).toBe("notdetermined");
  });
});
