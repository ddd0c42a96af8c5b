// One app under WebDriver with a fresh profile: what most desktop tests start from.
import { binary, Profile, waitFor } from "./app";
import { WebKitDriver, type Session } from "./webdriver";

export interface RunningApp {
  profile: Profile;
  driver: WebKitDriver;
  page: Session;
  stop(): Promise<void>;
}

export async function startApp(
  extraEnv: NodeJS.ProcessEnv = {},
  args: string[] = [],
  program = binary,
  profile = new Profile(),
): Promise<RunningApp> {
  const driver = await WebKitDriver.start(profile.env(extraEnv));
  const page = await driver.newSession(program, args);
  await waitFor(
    () => page.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
    "the page",
    // A cold start of the app and its web process is slow on a busy machine.
    60_000,
  );
  return {
    profile,
    driver,
    page,
    async stop() {
      await page.close().catch(() => undefined);
      driver.stop();
      profile.remove();
    },
  };
}
