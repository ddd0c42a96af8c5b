import { defineConfig } from "vitest/config";

// Figures, not checks: the library's cold start, first paint and scrolling under X, driven
// through WebDriver.
export default defineConfig({
  test: {
    root: ".",
    include: [
      "tests/bench/library-cold-start.desktop-bench.ts",
      "tests/bench/library-scroll.desktop-bench.ts",
    ],
    environment: "node",
    testTimeout: 180_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    pool: "forks",
  },
});
