import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig, type Plugin } from "vite";
import { PDF_FONT_FILES } from "./frontend/features/summaries/lib/pdf-font-files.ts";
import { noInjectedToastStyles } from "./tools/vite/no-injected-toast-styles.ts";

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

// The PDF documents' fonts, copied from their npm packages into the build and served as
// they are in development.
function pdfFonts(): Plugin {
  const require = createRequire(import.meta.url);
  const read = (name: string) => readFileSync(require.resolve(PDF_FONT_FILES[name] ?? ""));
  return {
    name: "murvel-pdf-fonts",
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const name = (request.url ?? "").replace(/^\//, "").split("?")[0] ?? "";
        if (!PDF_FONT_FILES[name]) return next();
        response.setHeader("Content-Type", "font/ttf");
        response.end(read(name));
      });
    },
    generateBundle() {
      for (const name of Object.keys(PDF_FONT_FILES)) {
        this.emitFile({ type: "asset", fileName: name, source: read(name) });
      }
    },
  };
}

export default defineConfig({
  root: frontendRoot,
  // Root-absolute URLs: shared recordings are opened in a browser at nested paths
  // ("/app/share/{code}"), where relative ones would point under the route. The shell's
  // scheme serves the pages from its root, so the same build works there.
  base: "/",
  plugins: [react(), tailwindcss(), pdfFonts(), noInjectedToastStyles()],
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
