// Keeps the front end's layers pointing one way: shared → features → app. A feature reaches
// another feature only through that feature's index.ts, and only tests reach frontend/testing.
import path from "node:path";

const FRONTEND = path.resolve(import.meta.dirname, "../../frontend");

/** Which layer a file belongs to: "app", "shared", "testing", "feature:<name>" or null outside. */
export function layerOf(file) {
  const relative = path.relative(FRONTEND, file);
  if (relative.startsWith("..") || path.isAbsolute(relative)) return null;
  const [top, second] = relative.split(path.sep);
  if (top === "features" && second) return `feature:${second}`;
  if (top === "app" || top === "shared" || top === "testing") return top;
  return null;
}

function isFeatureIndex(file) {
  const relative = path.relative(FRONTEND, file).split(path.sep);
  return relative.length === 3 && relative[0] === "features" && /^index\.tsx?$/.test(relative[2]);
}

// A folder's test-helpers.ts(x) holds what several of its tests share: test code like them.
const isTestHelpers = (file) => /(^|[\\/])test-helpers(\.tsx?)?$/.test(file);
const isTestFile = (file) => /\.test\.tsx?$/.test(file) || isTestHelpers(file);

/** Why `importer` may not import `target` (both absolute paths), or null when it may. */
export function layerViolation(importer, target) {
  if (isTestHelpers(target) && !isTestFile(importer)) return "only tests import test helpers";
  const from = layerOf(importer);
  const to = layerOf(target);
  if (from === null || to === null || from === to) return null;
  if (to === "testing") {
    return isTestFile(importer) ? null : "only tests import frontend/testing";
  }
  if (from === "testing") return null;
  if (from === "shared") {
    return "shared code imports nothing from features or app";
  }
  if (to === "app") return "only app imports from app";
  if (to.startsWith("feature:") && !isFeatureIndex(target)) {
    return `another feature is reached only through its index: import "${to.slice(8)}" from features/${to.slice(8)}/index.ts`;
  }
  return null;
}

function resolveRelative(importer, specifier) {
  if (!specifier.startsWith(".")) return null;
  return path.resolve(path.dirname(importer), specifier);
}

// A specifier without extension names either a module file or a folder's index; only the
// folder case matters for the index check, and a folder import is written without "index".
function targetFile(resolved) {
  const relative = path.relative(FRONTEND, resolved).split(path.sep);
  if (relative[0] === "features" && relative.length === 2) {
    return path.join(resolved, "index.ts");
  }
  return resolved;
}

const layerImports = {
  meta: {
    type: "problem",
    docs: { description: "Imports follow the front end's layer direction" },
    schema: [],
  },
  create(context) {
    const importer = context.filename;
    function check(node, source) {
      if (!source || typeof source.value !== "string") return;
      const resolved = resolveRelative(importer, source.value);
      if (!resolved) return;
      const why = layerViolation(importer, targetFile(resolved));
      if (why) context.report({ node, message: `${source.value}: ${why}` });
    }
    return {
      ImportDeclaration: (node) => check(node, node.source),
      ExportNamedDeclaration: (node) => check(node, node.source),
      ExportAllDeclaration: (node) => check(node, node.source),
      ImportExpression: (node) => check(node, node.source),
    };
  },
};

export default { rules: { "layer-imports": layerImports } };
