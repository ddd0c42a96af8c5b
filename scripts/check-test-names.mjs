// Fails when a unit test file is not named after a module beside it, so a reader finds a
// module's tests at `<module>.test.ts(x)` and a test file never grows to cover its neighbours.
// A file may carry one aspect after the module's name (`RecordingProvider.overlay.test.tsx`)
// when one module's tests are long enough to be read in parts.
import { existsSync, readdirSync } from "node:fs";
import path from "node:path";

const ROOTS = ["frontend", "shell/js"];
const SKIPPED_FOLDERS = new Set(["node_modules", "dist"]);
const TEST_FILE = /^(?<base>.+)\.test\.tsx?$/;
const MODULE_EXTENSIONS = [".ts", ".tsx"];

// Tests of something other than one TypeScript module, each with the reason.
const ALLOWED = new Map([
  [
    "frontend/entry-pages.test.tsx",
    "checks the HTML entry pages (frontend/*.html) and their scripts",
  ],
]);

function* testFiles(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      if (!SKIPPED_FOLDERS.has(entry.name)) yield* testFiles(full);
    } else if (TEST_FILE.test(entry.name)) {
      yield full;
    }
  }
}

function testedModule(file) {
  const base = TEST_FILE.exec(path.basename(file)).groups.base;
  return base.split(".")[0];
}

function hasSibling(file) {
  const module = testedModule(file);
  return MODULE_EXTENSIONS.some((extension) =>
    existsSync(path.join(path.dirname(file), module + extension)),
  );
}

const root = path.resolve(import.meta.dirname, "..");
const strays = [];
for (const folder of ROOTS) {
  for (const file of testFiles(path.join(root, folder))) {
    const relative = path.relative(root, file).split(path.sep).join("/");
    if (!ALLOWED.has(relative) && !hasSibling(file)) strays.push(relative);
  }
}
for (const allowed of ALLOWED.keys()) {
  if (!existsSync(path.join(root, allowed))) strays.push(`${allowed} (allowed, but gone)`);
}

if (strays.length > 0) {
  console.error("Test files not named after a module beside them:");
  for (const stray of strays) console.error(`  ${stray}`);
  console.error(
    "Name each after the module it tests (<module>.test.ts or <module>.<aspect>.test.ts); " +
      "split a file that tests several modules.",
  );
  process.exit(1);
}
