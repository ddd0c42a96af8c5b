import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

const frontendRoot = fileURLToPath(new URL("./frontend", import.meta.url));
export const shellClient = fileURLToPath(new URL("./shell/js", import.meta.url));

// The five pages the shell's windows load; the native side embeds frontend/dist by these names.
const entryPages = [
  "index.html",
  "overlay.html",
  "notification.html",
  "popup.html",
  "auto-record-popup.html",
];

export default defineConfig({
  root: frontendRoot,
  // Relative URLs let the same build work from the shell's own scheme and from any web path.
  base: "./",
  plugins: [react(), tailwindcss()],
  resolve: {
    alias: { "@shell": shellClient },
  },
  server: {
    port: 1420,
    strictPort: true,
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsDir: "assets",
    rolldownOptions: {
      input: Object.fromEntries(
        entryPages.map((page) => [page.replace(/\.html$/, ""), `${frontendRoot}/${page}`]),
      ),
      output: {
        // Libraries change less often than our code; a chunk of their own keeps its hash stable.
        // Only what every page draws with goes into it: the identity, document-database and
        // analytics SDKs are imported on first use and stay in chunks of their own, so the
        // login screen paints without waiting for them.
        codeSplitting: {
          groups: [
            {
              name: "vendor",
              test: /[\\/]node_modules[\\/](react|react-dom|react-router|scheduler|@tanstack|sonner|lucide-react|cookie|set-cookie-parser)[\\/]/,
            },
          ],
        },
      },
    },
  },
});
