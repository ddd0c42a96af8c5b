import { defineConfig } from "vitest/config";

// Browser tests: the front end built in browser mode against the stand-ins, driven in
// Debian's Chromium through playwright-core.
export default defineConfig({
  test: {
    root: ".",
    include: ["tests/browser/**/*.browser.test.ts"],
    environment: "node",
    globalSetup: ["tests/browser/build-frontend.ts"],
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    pool: "forks",
  },
});
