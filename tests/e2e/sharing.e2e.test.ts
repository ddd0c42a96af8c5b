import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const RECORDING = "rp-share-xss";
const ENTER = "\uE007";

// One app start: the link made on the recording page is the one the public page opens, and
// the revoke at the end is what the last reload reads.
describe("sharing a recording in the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;
  let code = "";

  const text = () => page.execute<string>("return document.body.innerText");
  const press = (label: string) =>
    waitFor(
      () =>
        page.execute<boolean>(
          `const button = [...document.querySelectorAll("button")].find(
             (b) => b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
           if (!button || button.disabled) return false;
           button.click();
           return true;`,
          label,
        ),
      `the button "${label}"`,
      30_000,
    );
  const shown = (words: string) =>
    waitFor(async () => (await text()).includes(words), `"${words}"`, 30_000);
  const sharePosts = async () =>
    (await fakes.requests()).filter(
      (r) => r.method === "POST" && r.path === `/api/v1/share/recordings/${RECORDING}/share`,
    ).length;
  const shownLink = () =>
    page.execute<string>(
      `return document.querySelector("input[aria-label='Share link']")?.value ?? ""`,
    );
  const go = (hash: string) => page.execute("window.location.hash = arguments[0]", hash);

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    await fakes.reset();
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    page = app.page;
    await signInToMainPage(page, app.profile, fakes, 60_000);
    await page.execute(`
      window.__violations = [];
      document.addEventListener("securitypolicyviolation", (e) =>
        window.__violations.push(e.violatedDirective + " " + e.blockedURI));`);
  }, 180_000);

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("makes one link, copies it, and one more for a new expiry", async () => {
    await go(`#/app/recordings/${RECORDING}`);
    await press("Share");
    const first = await waitFor(shownLink, "the link", 30_000);
    expect(await sharePosts()).toBe(1);
    saveScreenshot("share-dialog-link", await app.page.screenshot());

    await press("Copy Link");
    await shown("Copied!");
    expect(await page.invoke("plugin:clipboard-manager|read_text")).toEqual({
      ok: true,
      value: first,
    });

    await press("Indefinitely");
    await press("7 days");
    // While the new link is made the field is empty: wait for a link, not just another value.
    const second = await waitFor(async () => {
      const link = await shownLink();
      return link !== first && link;
    }, "the new link", 30_000);
    expect(await sharePosts()).toBe(2);
    code = new URL(second).pathname.split("/").pop()!;
    await press("Close");
  });

  it("opens the link's public page with the owner's text inert and answers in its chat", async () => {
    await go(`#/app/share/${code}`);
    await waitFor(
      () =>
        page.execute<boolean>("return !!document.querySelector('[data-testid=shared-recording]')"),
      "the public page",
      30_000,
    );
    expect(
      await page.execute<boolean>(
        "return !!document.querySelector('header[role=banner], [role=banner]')",
      ),
    ).toBe(false);
    for (const tab of ["Summary", "Actions", "Mind Map", "Transcript"]) {
      await press(tab);
      await page.evaluate("await new Promise((done) => setTimeout(done, 400));");
      saveScreenshot(`shared-page-${tab.toLowerCase().replace(" ", "-")}`, await page.screenshot());
    }
    expect(await page.execute("return window.__xssFlag ?? null")).toBeNull();
    expect(await page.execute("return window.__violations")).toEqual([]);
    expect(await fakes.canaryHits()).toEqual([]);

    const bar = await page.findElement("textarea[aria-label='Message input']");
    await page.click(bar);
    const box = await page.findElement("[data-testid=shared-chat] textarea");
    await page.sendKeys(box, "What was agreed?");
    await page.sendKeys(box, ENTER);
    await shown("the team agreed on the plan (0 earlier messages).");
    saveScreenshot("shared-chat-overlay", await page.screenshot());
    await press("Close chat");
  });

  it("stops sharing, after which the page says the link is invalid", async () => {
    await go(`#/app/recordings/${RECORDING}`);
    await press("Share");
    await waitFor(shownLink, "the link", 30_000);
    await press("Stop Sharing");
    await shown("Are you sure you want to revoke this share link?");
    saveScreenshot("share-dialog-revoke", await page.screenshot());
    await press("Confirm");
    await waitFor(
      () => page.execute<boolean>("return !document.querySelector('[data-testid=share-dialog]')"),
      "the dialog to close",
      30_000,
    );

    await go(`#/app/share/${code}`);
    await page.execute("location.reload()");
    await shown("Invalid Share Link");
    saveScreenshot("shared-page-invalid", await page.screenshot());
    await go("#/app/share/no-such-link");
    await shown("Recording Not Found");
    saveScreenshot("shared-page-not-found", await page.screenshot());
  });
});
