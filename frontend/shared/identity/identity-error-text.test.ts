import { beforeEach, describe, expect, it, vi } from "vitest";
import { identityErrorText } from "./identity-error-text";

// The identity SDK's errors: an Error with a code, and a message built from it.
function sdkError(code: string): Error {
  return Object.assign(new Error(`Firebase: Error (${code}).`), { code });
}

beforeEach(() => vi.spyOn(console, "warn").mockImplementation(() => undefined));

describe("identityErrorText", () => {
  it.each<[string, unknown, string]>([
    [
      "a bad sign-in token",
      sdkError("auth/invalid-custom-token"),
      "This sign-in link is not valid any more. Please sign in again.",
    ],
    [
      "no network",
      sdkError("auth/network-request-failed"),
      "Network error. Please check your connection.",
    ],
    [
      "rate limited",
      sdkError("auth/too-many-requests"),
      "Too many attempts. Please try again later.",
    ],
    [
      "a disabled account",
      sdkError("auth/user-disabled"),
      "This account has been disabled. Please contact support.",
    ],
    ["an unknown code", sdkError("auth/internal-error"), "Failed to complete sign-in"],
    [
      "an SDK message without a code",
      new Error("Firebase: Error (auth/argument-error)."),
      "Failed to complete sign-in",
    ],
    [
      "our own failure keeps its text",
      new Error("Failed to retrieve desktop auth URL"),
      "Failed to retrieve desktop auth URL",
    ],
    ["something that is no Error", "boom", "Failed to complete sign-in"],
  ])("%s", (_, error, text) => {
    expect(identityErrorText(error, "Failed to complete sign-in")).toBe(text);
  });

  it("logs the identity service's own text, and shows none of it", () => {
    const shown = identityErrorText(sdkError("auth/invalid-custom-token"), "fallback");
    expect(shown).not.toMatch(/Firebase|auth\//);
    expect(console.warn).toHaveBeenCalledWith(
      "[Auth] Identity service failure:",
      "Firebase: Error (auth/invalid-custom-token).",
    );
  });
});
