import js from "@eslint/js";
import { createTypeScriptImportResolver } from "eslint-import-resolver-typescript";
import importX from "eslint-plugin-import-x";
import jsxA11y from "eslint-plugin-jsx-a11y-x";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import { defineConfig, globalIgnores } from "eslint/config";
import tseslint from "typescript-eslint";
import layers from "./tools/eslint/layer-imports.js";

const htmlSinks = [
  "JSXAttribute[name.name='dangerouslySetInnerHTML']",
  "Property[key.name='dangerouslySetInnerHTML']",
  "MemberExpression[property.name=/^(innerHTML|outerHTML)$/]",
  "MemberExpression[property.value=/^(innerHTML|outerHTML)$/]",
  "CallExpression[callee.property.name=/^(insertAdjacentHTML|setHTMLUnsafe|createContextualFragment|write|writeln)$/][callee.object.name='document']",
  "CallExpression[callee.property.name=/^(insertAdjacentHTML|setHTMLUnsafe|createContextualFragment)$/]",
];

export default defineConfig(
  globalIgnores(["frontend/dist/", "node_modules/", "build/"]),
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    files: ["frontend/**/*.{ts,tsx}", "shell/js/**/*.ts"],
    extends: [reactHooks.configs.flat.recommended],
  },
  {
    files: ["frontend/**/*.tsx"],
    extends: [jsxA11y.configs.recommended],
  },
  {
    files: ["frontend/**/*.{ts,tsx}"],
    plugins: { layers, "import-x": importX },
    settings: {
      "import-x/extensions": importX.flatConfigs.typescript.settings["import-x/extensions"],
      "import-x/parsers": importX.flatConfigs.typescript.settings["import-x/parsers"],
      "import-x/resolver-next": [createTypeScriptImportResolver({ project: "tsconfig.json" })],
    },
    rules: {
      "layers/layer-imports": "error",
      "import-x/no-cycle": "error",
    },
  },
  {
    files: ["tests/**/*.{ts,mjs}", "tools/**/*.js", "scripts/**/*.mjs", "*.{js,ts}"],
    languageOptions: { globals: globals.node },
  },
  {
    files: ["frontend/**/*.{ts,tsx}", "shell/js/**/*.ts", "tests/**/*.ts"],
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    rules: {
      "@typescript-eslint/no-floating-promises": "error",
      "@typescript-eslint/no-misused-promises": "error",
    },
  },
  {
    rules: {
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
      "@typescript-eslint/consistent-type-imports": "error",
    },
  },
  {
    // Server and model text reaches the page only through the one sanitising module; any
    // other HTML sink would be a way around it.
    files: ["frontend/**/*.{ts,tsx}"],
    ignores: ["frontend/features/summaries/safe-content/**", "frontend/**/*.test.{ts,tsx}"],
    rules: {
      "no-restricted-syntax": [
        "error",
        ...htmlSinks.map((selector) => ({
          selector,
          message: "HTML goes through frontend/features/summaries/safe-content only.",
        })),
      ],
    },
  },
);
