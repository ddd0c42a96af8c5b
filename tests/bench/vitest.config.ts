import { defineConfig } from "vitest/config";
import { shellClient } from "../../vite.config.ts";

// `make bench` only: front-end figures printed beside a reference from the same run.
export default defineConfig({
  resolve: { alias: { "@shell": shellClient } },
  test: {
    root: ".",
    include: ["tests/bench/**/*.bench-run.ts"],
    exclude: ["tests/bench/at-rest.bench-run.ts", "tests/bench/ask-stream.bench-run.ts"],
    environment: "jsdom",
    testTimeout: 600_000,
    pool: "forks",
    execArgv: ["--expose-gc"],
  },
});
