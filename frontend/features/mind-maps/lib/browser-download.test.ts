import { afterEach, describe, expect, it, vi } from "vitest";
import { downloadBlob, downloadDataUrl, OBJECT_URL_LIFETIME_MS } from "./browser-download.ts";

afterEach(() => vi.useRealTimers());

function captureClicks() {
  const clicks: Array<{ href: string; download: string; attached: boolean }> = [];
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    clicks.push({ href: this.href, download: this.download, attached: this.isConnected });
  });
  return clicks;
}

describe("browser downloads", () => {
  it("clicks a temporary link named after the file, and leaves nothing behind", () => {
    const clicks = captureClicks();
    downloadDataUrl("data:image/png;base64,AAAA", "map.png");
    expect(clicks).toEqual([
      { href: "data:image/png;base64,AAAA", download: "map.png", attached: true },
    ]);
    expect(document.querySelector("a")).toBeNull();
  });

  it("keeps a blob's object URL until the download has surely begun", () => {
    vi.useFakeTimers();
    const clicks = captureClicks();
    const create = vi.fn((_blob: Blob) => "blob:app://localhost/1");
    const revoke = vi.fn();
    vi.stubGlobal(
      "URL",
      class extends URL {
        static override createObjectURL = create;
        static override revokeObjectURL = revoke;
      },
    );
    downloadBlob("<opml/>", "map.opml", "text/x-opml");
    expect(clicks[0]).toMatchObject({ href: "blob:app://localhost/1", download: "map.opml" });
    expect(create.mock.calls[0]![0].type).toBe("text/x-opml");
    vi.advanceTimersByTime(OBJECT_URL_LIFETIME_MS - 1);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoke).toHaveBeenCalledWith("blob:app://localhost/1");
  });
});
