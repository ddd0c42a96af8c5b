import { afterEach, describe, expect, it } from "vitest";
import { isSharedRecordingPath, keepSharedPagesOutOfSearch } from "./shared-page-robots";

describe("isSharedRecordingPath", () => {
  it.each([
    ["/app/share/abc123", true],
    ["/s/abc123", true],
    ["/shared/recording", true],
    ["/shared/recording?token=t", true],
    ["/app/share", false],
    ["/app/shared/abc", false],
    ["/s", false],
    ["/settings/abc", false],
    ["/app/recordings/r1", false],
    ["/", false],
  ])("%s → %s", (pathname, expected) => {
    expect(isSharedRecordingPath(pathname)).toBe(expected);
  });
});

describe("keepSharedPagesOutOfSearch", () => {
  afterEach(() => {
    document.head.querySelectorAll("meta").forEach((meta) => meta.remove());
    window.history.replaceState(null, "", "/");
  });

  const robotsContent = () =>
    ["robots", "googlebot"].map(
      (name) => document.head.querySelector<HTMLMetaElement>(`meta[name="${name}"]`)?.content,
    );

  it("asks robots and googlebot not to index a shared recording", () => {
    window.history.replaceState(null, "", "/s/abc123");
    keepSharedPagesOutOfSearch();
    expect(robotsContent()).toEqual(["noindex, nofollow", "noindex, nofollow"]);
  });

  it("leaves every other page indexable", () => {
    window.history.replaceState(null, "", "/login");
    keepSharedPagesOutOfSearch();
    expect(robotsContent()).toEqual([undefined, undefined]);
  });
});
