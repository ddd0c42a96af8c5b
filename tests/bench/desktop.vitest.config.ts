import { defineConfig } from "vitest/config";

// Figures, not checks: the app's CPU at rest on its screens and the recording page's first
// paint, under X, driven through WebDriver.
export default defineConfig({
  test: {
    root: ".",
    include: [
      "tests/bench/at-rest.bench-run.ts",
      "tests/bench/bulk-export.desktop-bench.ts",
      "tests/bench/ask-stream.bench-run.ts",
      "tests/bench/prompt-window-memory.bench-run.ts",
      "tests/bench/recording-page.bench-run.ts",
      "tests/bench/startup.bench-run.ts",
      "tests/bench/transcript.bench-run.ts",
    ],
    environment: "node",
    testTimeout: 180_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    pool: "forks",
  },
});
