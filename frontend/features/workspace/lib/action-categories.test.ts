import { describe, expect, it } from "vitest";
import { categoryOfAction, parseAppDefaults } from "./action-categories";

describe("parseAppDefaults", () => {
  it.each([
    [null, {}],
    [{ defaults: "nope" }, {}],
    [
      {
        defaults: [
          { category: "reminder", provider: " Apple-Reminders " },
          { category: "email", provider: "gmail" },
          { category: "email", provider: "Outlook" },
          { category: "calendar", provider: "google" },
          { category: "message", provider: "   " },
          { category: "message", provider: 3 },
          null,
        ],
      },
      { reminder: "apple_reminders", email: "outlook" },
    ],
  ])("%j", (body, map) => {
    expect(parseAppDefaults(body)).toEqual(map);
  });
});

describe("categoryOfAction", () => {
  it.each([
    ["draft_email", "email"],
    [" Draft-Email ", "email"],
    ["email", "email"],
    ["send-message", "message"],
    ["MESSAGE", "message"],
    ["create_reminder", "reminder"],
    [undefined, "reminder"],
    ["calendar", "reminder"],
  ])("%s is %s", (kind, category) => {
    expect(categoryOfAction(kind)).toBe(category);
  });
});
