// Signing in the way a person does: the stand-in's sign-in page opened in the "browser", and
// its link back into the app as a second launch.
import { existsSync, readFileSync } from "node:fs";
import type { Fakes } from "../../fakes/launch";
import { launch, waitFor, type Profile } from "./app";
import type { Session } from "./webdriver";

/** Signs in from the login page; answers the signed-in account's uid. */
export async function signInWithGoogle(
  page: Session,
  profile: Profile,
  fakes: Fakes,
  timeoutMs?: number,
): Promise<string> {
  const authUrl = `${fakes.origin}/auth/desktop/google`;
  const openings = () =>
    existsSync(profile.openerLog)
      ? readFileSync(profile.openerLog, "utf8").split("\n").filter((line) => line === authUrl).length
      : 0;
  await waitFor(
    // Before the page has loaded, the script finds no body to read.
    () =>
      page
        .execute<boolean>("return document.body.innerText.includes('Continue with Google')")
        .catch(() => false),
    "the login page",
    timeoutMs,
  );
  // A profile signed in before has the page in its log already: only a new opening counts,
  // as the link back matches the sign-in the app has just begun.
  const before = openings();
  await page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click();`,
  );
  await waitFor(
    () => openings() > before,
    "the sign-in page to be opened",
    timeoutMs,
  );
  const html = await (await fetch(authUrl)).text();
  const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
  if (!link) throw new Error("the stand-in's sign-in page has no link back");
  const run = await launch(profile, [link]).exited;
  if (run !== 0) throw new Error(`the link back exited with ${run}`);
  await waitFor(
    async () => (await page.execute<string>("return location.hash")) !== "#/login",
    "the sign-in",
    timeoutMs,
  );
  return new URL(link).searchParams.get("uid") ?? "";
}

/** Signs in and skips onboarding: the main page, as a returning user sees it. */
export async function signInToMainPage(
  page: Session,
  profile: Profile,
  fakes: Fakes,
  timeoutMs?: number,
): Promise<string> {
  const uid = await signInWithGoogle(page, profile, fakes, timeoutMs);
  await showMainPage(page, timeoutMs);
  return uid;
}

/** A signed-in app past onboarding, on its main page: ready to be sent anywhere. */
export async function showMainPage(page: Session, timeoutMs?: number): Promise<void> {
  await waitFor(
    async () => ["#/onboarding", "#/app"].includes(await page.execute<string>("return location.hash")),
    "the signed-in user",
    timeoutMs,
  );
  await page.execute(`localStorage.setItem("hasCompletedOnboarding", "true"); location.hash = "#/app";`);
  await waitFor(
    async () => (await page.execute<string>("return document.body.innerText")).includes("Ask Murvel"),
    "the main page",
    timeoutMs,
  );
}
