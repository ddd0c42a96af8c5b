#!/usr/bin/env node
// Fails when the login page's share of the front-end build grows past its budget: the files
// index.html names (entry, preloads, stylesheets) and every chunk they import statically, which
// the page loads before its first paint. Features belong in chunks fetched on their routes; a
// static import through a feature's index is the usual way one slips back onto this path.
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { gzipSync } from "node:zlib";

const BUDGET_KIB = { raw: 900, gzip: 300 };

const dist = process.argv[2] ?? "frontend/dist";
const html = readFileSync(join(dist, "index.html"), "utf8");
const pending = [...html.matchAll(/<(?:script|link)\b[^>]*?\b(?:src|href)="\/([^"]+)"/g)]
  .map(([, path]) => path)
  .filter((path) => /\.(js|css)$/.test(path));

const files = new Set();
while (pending.length > 0) {
  const path = pending.pop();
  if (files.has(path)) continue;
  if (!existsSync(join(dist, path))) throw new Error(`index.html names ${path}, not in ${dist}`);
  files.add(path);
  if (!path.endsWith(".js")) continue;
  const code = readFileSync(join(dist, path), "utf8");
  for (const [, name] of code.matchAll(
    /(?:^|[;\n}])\s*import\s*(?:[^"'`()]*?from\s*)?["'`](\.\/[^"'`]+)["'`]/g,
  ))
    pending.push(join(dirname(path), name));
}

const sizes = [...files].map((path) => {
  const bytes = readFileSync(join(dist, path));
  return { path, raw: bytes.length / 1024, gzip: gzipSync(bytes, { level: 9 }).length / 1024 };
});
const total = (key) => sizes.reduce((sum, size) => sum + size[key], 0);
const line = (raw, gzip, what) =>
  `${raw.toFixed(1).padStart(8)} ${gzip.toFixed(1).padStart(8)}  ${what}`;
const report = [
  "The login page loads (KiB, raw and gzip -9):",
  ...sizes.sort((a, b) => b.raw - a.raw).map((s) => line(s.raw, s.gzip, s.path)),
  line(total("raw"), total("gzip"), `together, ${sizes.length} files`),
  line(BUDGET_KIB.raw, BUDGET_KIB.gzip, "budget"),
].join("\n");

if (total("raw") > BUDGET_KIB.raw || total("gzip") > BUDGET_KIB.gzip) {
  console.error(`${report}\nThe login page is over its budget: load the new code on its route.`);
  process.exit(1);
}
console.log(report);
