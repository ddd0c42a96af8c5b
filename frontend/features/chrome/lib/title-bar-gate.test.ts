import { expect, it } from "vitest";
import { showsTitleBar } from "./title-bar-gate";

it.each([
  ["/", false],
  ["/login", false],
  ["/login/email", false],
  ["/onboarding", false],
  ["/oauth/callback", false],
  ["/shared/recording", false],
  ["/s/abc", false],
  ["/app/share/abc", false],
  ["/app", true],
  ["/app/ask/c/42", true],
  ["/app/settings/team", true],
  ["/app/recordings/r1", true],
  ["/loginx", true],
  ["/app/shared", true],
  ["/unknown", true],
])("%s shows the title bar: %s", (path, shown) => {
  expect(showsTitleBar(path)).toBe(shown);
});
