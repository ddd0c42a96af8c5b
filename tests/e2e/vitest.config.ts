import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

// Files run side by side, each in a worker of its own with its own X server and stand-ins
// (harness/file-setup.ts). One worker per core by default; E2E_WORKERS sets the number
// (1 runs the files one after another).
const workers = Number(process.env.E2E_WORKERS) || Math.min(8, availableParallelism());

// Desktop end-to-end tests: the real binary under X, driven through WebKitWebDriver.
export default defineConfig({
  test: {
    root: ".",
    include: ["tests/e2e/**/*.e2e.test.ts"],
    setupFiles: ["tests/e2e/harness/file-setup.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: workers > 1,
    maxWorkers: workers,
    pool: "forks",
  },
});
