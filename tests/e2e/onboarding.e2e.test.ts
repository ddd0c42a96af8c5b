import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { launch, saveScreenshot, waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const MICROPHONE_ROW = "Allow Murvel to use your microphone";

describe("a fresh user's first run", () => {
  const rig = new PulseRig();
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;

  const hash = () => page.execute<string>("return window.location.hash");
  const text = () => page.execute<string>("return document.body.innerText");
  const microphoneSwitch = (action: "read" | "click") =>
    page.execute<string | null>(
      `const title = [...document.querySelectorAll("[id]")].find((e) => e.textContent.trim() === arguments[0]);
       const row = title && document.querySelector('[role="switch"][aria-labelledby="' + title.id + '"]');
       if (!row) return null;
       if (arguments[1] === "click") row.click();
       return row.getAttribute("aria-checked");`,
      MICROPHONE_ROW,
      action,
    );

  const rowDescription = () =>
    page.execute<string | null>(
      `const title = [...document.querySelectorAll("[id]")].find((e) => e.textContent.trim() === arguments[0]);
       const row = title && document.querySelector('[role="switch"][aria-labelledby="' + title.id + '"]');
       if (!row || row.getAttribute("aria-busy")) return null;
       return document.getElementById(row.getAttribute("aria-describedby")).textContent;`,
      MICROPHONE_ROW,
    );
  const buttonEnabled = (label: string) =>
    page.execute<boolean>(
      `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
       return !!b && !b.disabled;`,
      label,
    );

  // A machine as a newcomer finds it: no program opens web addresses, and the sound server
  // starts only once the page has said that there is none.
  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({
      MURVEL_API_BASE_URL: fakes.origin,
      PULSE_SERVER: rig.server,
      SHELL_TEST_OPENER_FAILS: "Operation not supported",
    });
    page = app.page;
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
    rig.stop();
  });

  it("signs in, allows the microphone on the onboarding page and goes on to the app", async () => {
    await waitFor(async () => (await text()).includes("Say hello to Murvel"), "the login page");
    await page.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click();`,
    );
    // No browser: the page says so at once, gives the buttons back and shows the address.
    const authUrl = `${fakes.origin}/auth/desktop/google`;
    await waitFor(
      async () =>
        (await text()).includes("Your web browser could not be opened.") &&
        (await buttonEnabled("Continue with Google")),
      "the sign-in page to say that no browser opened",
      2_000,
    );
    expect(
      await page.execute<string>(
        `return document.querySelector('input[aria-label="Sign-in address"]').value`,
      ),
    ).toBe(authUrl);
    saveScreenshot("login-no-browser", await page.screenshot());

    await page.execute(
      `[...document.querySelectorAll("button, a")].find((b) => b.textContent.trim() === "terms & conditions").click();`,
    );
    await waitFor(
      async () => (await text()).includes("This link could not be opened"),
      "the terms link to say that it did not open",
      2_000,
    );

    // The user opens the address by hand: its link back still signs in.
    const html = await (await fetch(authUrl)).text();
    const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
    expect(await launch(app.profile, [link!]).exited).toBe(0);

    await waitFor(async () => (await hash()) === "#/onboarding", "the onboarding page");
    await waitFor(async () => (await microphoneSwitch("read")) === "false", "the microphone row");
    expect(await text()).toContain("Let's set things up for you!");

    // No sound server: the row says so and stays clickable; no request polls behind it.
    const noServer = /^No sound server is running/;
    await waitFor(
      async () => noServer.test((await rowDescription()) ?? ""),
      "the microphone row to say why",
      5_000,
    );
    await microphoneSwitch("click");
    await waitFor(
      async () => noServer.test((await rowDescription()) ?? ""),
      "the click to say why again",
      5_000,
    );
    saveScreenshot("onboarding-no-sound-server", await page.screenshot());

    rig.start();
    await microphoneSwitch("click");
    await waitFor(
      async () => (await microphoneSwitch("read")) === "true",
      "the microphone allowed",
    );
    saveScreenshot("onboarding-page", await page.screenshot());

    await page.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Awesome! Go next.").click();`,
    );
    await waitFor(async () => (await hash()) === "#/app", "the main page");
    await waitFor(async () => (await text()).includes("Ask Murvel"), "the main page's content");
    expect(
      await page.execute<string>("return localStorage.getItem('hasCompletedOnboarding')"),
    ).toBe("true");
    expect(
      await page.execute<boolean>(
        `return !!document.querySelector('header [aria-label^="Sign out"]')`,
      ),
    ).toBe(true);
    saveScreenshot("main-page", await page.screenshot());
  });
});
