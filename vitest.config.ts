import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { shellClient } from "./vite.config.ts";

export default defineConfig({
  plugins: [react()],
  resolve: {
    alias: { "@shell": shellClient },
  },
  test: {
    environment: "jsdom",
    include: ["frontend/**/*.test.{ts,tsx}", "shell/js/**/*.test.ts", "tools/**/*.test.js"],
    exclude: ["**/node_modules/**", "frontend/dist/**", "tests/e2e/**", "tests/browser/**"],
    setupFiles: ["./vitest.setup.ts"],
    restoreMocks: true,
    // Above the waits' own deadline (vitest.setup.ts), so a wait that fails says what it awaited.
    testTimeout: 15_000,
    unstubGlobals: true,
  },
});
