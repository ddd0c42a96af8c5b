import { defineConfig } from "vitest/config";

// Desktop end-to-end tests: the real binary under X, driven through WebKitWebDriver.
export default defineConfig({
  test: {
    root: ".",
    include: ["tests/e2e/**/*.e2e.test.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    pool: "forks",
  },
});
