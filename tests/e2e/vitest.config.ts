import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

// Files run side by side, each in a worker of its own with its own X server and stand-ins
// (harness/file-setup.ts). One worker per core by default, at most 4 (each app is a few processes); E2E_WORKERS sets the number
// (1 runs the files one after another).
const workers = Number(process.env.E2E_WORKERS) || Math.min(4, availableParallelism());

// Desktop end-to-end tests: the real binary under X, driven through WebKitWebDriver.
export default defineConfig({
  test: {
    root: ".",
    include: ["tests/e2e/**/*.e2e.test.ts"],
    setupFiles: ["tests/e2e/harness/file-setup.ts"],
    environment: "node",
    // Files share the machine's cores: a check's own waits (harness waitFor) fail first, with
    // what they awaited; these only catch a test that hangs.
    testTimeout: 180_000,
    hookTimeout: 180_000,
    fileParallelism: workers > 1,
    maxWorkers: workers,
    pool: "forks",
  },
});
