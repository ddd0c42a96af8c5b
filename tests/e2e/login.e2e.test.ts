import { readFileSync, existsSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { launch, saveScreenshot, waitFor, type Profile } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";

describe("signing in and out of the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let profile: Profile;
  let page: Session;

  const hash = () => page.execute<string>("return window.location.hash");
  const text = () => page.execute<string>("return document.body.innerText");
  const click = (label: string) =>
    page.execute(
      `const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
       if (!button) throw new Error("no button " + arguments[0]);
       button.click();`,
      label,
    );
  const warnings = () => page.execute<string[]>("return window.__warnings");
  const opened = () =>
    existsSync(profile.openerLog) ? readFileSync(profile.openerLog, "utf8") : "";

  async function sql(query: string, values: unknown[] = [], command = "select") {
    const answer = await page.invoke(`plugin:sql|${command}`, { db: DB, query, values });
    if (!answer.ok) throw new Error(`${query}: ${String(answer.error)}`);
    return answer.value;
  }

  async function secondStart(link: string): Promise<void> {
    const second = launch(profile, [link]);
    expect(await second.exited).toBe(0);
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    ({ profile, page } = app);
    // Kept in the page, so a test can wait for a warning instead of waiting a while.
    await page.execute(`window.__warnings = [];
      const warn = console.warn.bind(console);
      console.warn = (...args) => { window.__warnings.push(args.join(" ")); warn(...args); };`);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("starts on the login page", async () => {
    await waitFor(async () => (await text()).includes("Say hello to Murvel"), "the login page");
    expect(await hash()).toBe("#/login");
    saveScreenshot("login-page", await page.screenshot());
  });

  it("ignores a sign-in link that no sign-in of this app asked for", async () => {
    const { token } = await fakes.customToken("intruder@example.com");
    await secondStart(`murvel://auth?token=${token}`);
    await waitFor(
      async () => (await warnings()).some((w) => w.includes("no sign-in was started in this app")),
      "the link to be refused",
    );
    expect(await hash()).toBe("#/login");
    const requests = await fakes.requests();
    expect(requests.some((r) => r.path.endsWith("accounts:signInWithCustomToken"))).toBe(false);
  });

  it("opens the sign-in page of the stand-in, and its link signs in", async () => {
    await click("Continue with Google");
    const authUrl = `${fakes.origin}/auth/desktop/google`;
    await waitFor(() => opened().includes(authUrl), "the sign-in page to be opened");
    expect(opened().trim().split("\n")).toEqual([authUrl]);

    // What the system browser would do: load the page and follow its link back to the app.
    const html = await (await fetch(authUrl)).text();
    const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
    expect(link).toMatch(/^murvel:\/\/auth\?token=/);
    await secondStart(link!);

    await waitFor(async () => (await hash()) === "#/onboarding", "the signed-in user to move on");
    const requests = await fakes.requests();
    expect(requests.filter((r) => r.path.endsWith("accounts:signInWithCustomToken"))).toHaveLength(
      1,
    );
    expect(requests.find((r) => r.path === "/api/v1/auth/desktop/start")).toMatchObject({
      method: "POST",
      authorization: null,
    });
  });

  it("signs out from the menu: the cache goes, a recording not uploaded yet stays", async () => {
    await sql("INSERT INTO recordings (id) VALUES ('r1')", [], "execute");
    await sql(
      "INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{}')",
      [],
      "execute",
    );
    await sql("INSERT INTO meetings (id) VALUES ('m1')", [], "execute");
    for (const [id, status] of [
      ["queued-1", "queued"],
      ["done-1", "completed"],
    ]) {
      await sql(
        "INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status) VALUES ($1, 't', $2, $3)",
        [id, `/data/local_recordings/${id}.wav`, status],
        "execute",
      );
      await sql(
        "INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ($1, 'upload_audio', $2, '{}')",
        [`job-${id}`, id],
        "execute",
      );
    }
    await page.execute(`for (const key of ["murvel-sidebar-collapsed", "murvel:speakers:r1", "murvel-org-current-cache", "hasCompletedOnboarding", "unrelated-key"]) localStorage.setItem(key, "1");
      sessionStorage.setItem("murvel_oauth_redirect_uri", "x");`);

    expect(await page.invoke("plugin:event|emit", { event: "menu-logout" })).toMatchObject({
      ok: true,
    });

    await waitFor(
      async () => (await hash()) === "#/login",
      "the signed-out user on the login page",
    );
    await waitFor(
      async () => (await text()).includes("1 recording has not been uploaded yet"),
      "the warning",
    );
    for (const table of ["recordings", "recording_details", "meetings"]) {
      expect(await sql(`SELECT count(*) AS n FROM ${table}`), table).toEqual([{ n: 0 }]);
    }
    expect(await sql("SELECT id FROM local_recordings")).toEqual([{ id: "queued-1" }]);
    expect(await sql("SELECT id FROM upload_queue")).toEqual([{ id: "job-queued-1" }]);
    // The analytics client starts over after the sign-out and keeps its own "ph_" keys.
    expect(
      await page.execute(`const own = (storage) => Object.keys(storage).filter((k) => !k.startsWith("ph_")).sort();
        return [own(localStorage), own(sessionStorage)]`),
    ).toEqual([["unrelated-key"], []]);
    saveScreenshot("signed-out", await page.screenshot());
  });
});
