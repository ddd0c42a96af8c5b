// Signing in the way a person does: the stand-in's sign-in page opened in the "browser", and
// its link back into the app as a second launch.
import { existsSync, readFileSync } from "node:fs";
import type { Fakes } from "../../fakes/launch";
import { launch, waitFor, type Profile } from "./app";
import type { Session } from "./webdriver";

export async function signInWithGoogle(page: Session, profile: Profile, fakes: Fakes) {
  const opened = () =>
    existsSync(profile.openerLog) ? readFileSync(profile.openerLog, "utf8") : "";
  await waitFor(
    () => page.execute<boolean>("return document.body.innerText.includes('Continue with Google')"),
    "the login page",
  );
  await page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click();`,
  );
  const authUrl = `${fakes.origin}/auth/desktop/google`;
  await waitFor(() => opened().includes(authUrl), "the sign-in page to be opened");
  const html = await (await fetch(authUrl)).text();
  const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
  if (!link) throw new Error("the stand-in's sign-in page has no link back");
  const run = await launch(profile, [link]).exited;
  if (run !== 0) throw new Error(`the link back exited with ${run}`);
  await waitFor(
    async () => (await page.execute<string>("return location.hash")) !== "#/login",
    "the sign-in",
  );
}
