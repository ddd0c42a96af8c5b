import { isDesktopShell, openUrl } from "@shell";

// Links come from server text and user input too: anything but these schemes could run code
// or reach local files in the system's handlers.
const OPENABLE = /^(https?:|mailto:|tel:)/i;

function openInNewPage(url: string): void {
  window.open(url, "_blank", "noopener,noreferrer");
}

/** Opens an address in the system's browser (desktop) or a new page; never fails to its caller. */
export async function openExternalUrl(url: string): Promise<void> {
  if (!OPENABLE.test(url.trim())) {
    console.warn("[openExternalUrl] Refused to open an address of this scheme:", url.split(":")[0]);
    return;
  }
  if (!isDesktopShell()) {
    openInNewPage(url);
    return;
  }
  try {
    await openUrl(url);
  } catch (error) {
    console.error("[openExternalUrl] The system browser did not open the address:", error);
    openInNewPage(url);
  }
}

/** Starts an e-mail to `address` in the system's mail program. */
export async function openMailto(address: string): Promise<void> {
  const url = `mailto:${address}`;
  if (isDesktopShell()) {
    try {
      await openUrl(url);
      return;
    } catch (error) {
      console.error("[openMailto] The mail program did not open:", error);
    }
  }
  window.location.href = url;
}
