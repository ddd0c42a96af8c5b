import path from "node:path";
import { describe, expect, it } from "vitest";
import { layerViolation } from "./layer-imports.js";

const frontend = (file) => path.resolve(import.meta.dirname, "../../frontend", file);

describe("layerViolation", () => {
  it.each([
    ["features/auth/hooks/useAuth.ts", "shared/lib/class-names"],
    ["features/auth/hooks/useAuth.ts", "features/auth/lib/auth-events"],
    ["features/chrome/components/TitleBar.tsx", "features/auth/index.ts"],
    ["app/App.tsx", "features/chrome/index.ts"],
    ["app/App.tsx", "shared/query/query-client"],
    ["shared/api/requester.ts", "shared/analytics/index.ts"],
    ["features/auth/components/AuthProvider.test.tsx", "testing/fake-identity"],
    ["testing/fake-permission-commands.ts", "features/permissions/lib/permission-types"],
    ["entry-pages.test.tsx", "app/entries/main.tsx"],
    ["features/windows/components/test-helpers.tsx", "testing/query-client"],
    [
      "features/windows/hooks/useSwipeToDismiss.test.tsx",
      "features/windows/components/test-helpers",
    ],
  ])("lets %s import %s", (importer, target) => {
    expect(layerViolation(frontend(importer), frontend(target))).toBeNull();
  });

  it.each([
    ["shared/api/requester.ts", "features/analytics/index.ts", "shared code"],
    ["shared/lib/toasts.ts", "app/App.tsx", "shared code"],
    ["features/auth/hooks/useAuth.ts", "app/routes.tsx", "only app"],
    ["features/chrome/components/TitleBar.tsx", "features/auth/hooks/useAuth", "its index"],
    ["app/routes.tsx", "features/auth/components/login/LoginPage", "its index"],
    ["features/auth/components/AuthProvider.tsx", "testing/fake-identity", "only tests"],
    [
      "features/windows/components/SwipeCard.tsx",
      "features/windows/components/test-helpers",
      "only tests",
    ],
  ])("refuses %s importing %s", (importer, target, reason) => {
    expect(layerViolation(frontend(importer), frontend(target))).toContain(reason);
  });
});
