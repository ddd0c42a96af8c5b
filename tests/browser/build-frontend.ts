// Builds the front end once for the browser tests, pointed at stand-ins on a port chosen now:
// the build bakes the address in, as the product's build bakes in the real services.
import { execFileSync } from "node:child_process";
import { createServer } from "node:net";
import { resolve } from "node:path";
import type { TestProject } from "vitest/node";

export const BROWSER_DIST = resolve("build/browser-dist");

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => (typeof address === "object" && address ? done(address.port) : fail()));
    });
  });
}

export default async function setup(project: TestProject) {
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}`;
  execFileSync(
    process.execPath,
    [resolve("node_modules/vite/bin/vite.js"), "build", "--outDir", BROWSER_DIST, "--emptyOutDir"],
    {
      stdio: "inherit",
      env: {
        ...process.env,
        // The test runner's NODE_ENV would give a development build of the libraries.
        NODE_ENV: "production",
        VITE_API_BASE_URL: origin,
        VITE_IDENTITY_EMULATOR_URL: origin,
        VITE_FIREBASE_API_KEY: "local-stand-in",
        VITE_FIREBASE_PROJECT_ID: "murvel-local",
      },
    },
  );
  project.provide("fakesPort", port);
  project.provide("distDir", BROWSER_DIST);
}

declare module "vitest" {
  export interface ProvidedContext {
    fakesPort: number;
    distDir: string;
  }
}
