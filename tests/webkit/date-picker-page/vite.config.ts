import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

// The page of the date picker's placement check, built by tests/browser/date-picker.browser.test.ts.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "./",
  logLevel: "warn",
  plugins: [react(), tailwindcss()],
  resolve: { alias: { "@shell": fileURLToPath(new URL("../../../shell/js", import.meta.url)) } },
  build: {
    outDir: fileURLToPath(new URL("../../../build/date-picker-page", import.meta.url)),
    emptyOutDir: true,
  },
});
