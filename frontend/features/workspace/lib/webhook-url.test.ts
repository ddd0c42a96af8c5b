import { describe, expect, it } from "vitest";
import { WEBHOOK_URL_ERROR, webhookUrlError } from "./webhook-url";

describe("webhookUrlError", () => {
  it.each([
    ["http://hooks.example.com/x", WEBHOOK_URL_ERROR],
    ["javascript:alert(1)", WEBHOOK_URL_ERROR],
    ["https://", WEBHOOK_URL_ERROR],
    ["hooks.example.com", WEBHOOK_URL_ERROR],
    ["", WEBHOOK_URL_ERROR],
    ["  https://hooks.example.com/murvel?x=1  ", null],
  ])("%j → %s", (text, error) => {
    expect(webhookUrlError(text)).toBe(error);
  });
});
