import { isDesktopShell, openUrl, writeText } from "@shell";
import { toastError } from "./toasts";

// Links come from server text and user input too: anything but these schemes could run code
// or reach local files in the system's handlers.
const OPENABLE = /^(https?:|mailto:|tel:)/i;

/** No program on this computer would open the address; the user can still copy it. */
export class BrowserNotOpenedError extends Error {
  constructor(readonly url: string) {
    super("Your web browser could not be opened.");
    this.name = "BrowserNotOpenedError";
  }
}

function openInNewPage(url: string): void {
  window.open(url, "_blank", "noopener,noreferrer");
}

/** Opens `url` with the system's handler; the desktop's own reason goes to the log only. */
export async function openInSystemBrowser(url: string): Promise<void> {
  try {
    await openUrl(url);
  } catch (error) {
    console.error("[openExternalUrl] The system browser did not open the address:", error);
    throw new BrowserNotOpenedError(url);
  }
}

// In the shell a new page or a navigation goes to the same handler that just failed, so
// the user is told, with the address to copy.
function reportUnopened(url: string): void {
  toastError("This link could not be opened", {
    description: `No program on this computer opens it. Address: ${url}`,
    action: {
      label: "Copy address",
      onClick: () =>
        void writeText(url).catch((error: unknown) =>
          console.error("[openExternalUrl] Could not copy the address:", error),
        ),
    },
  });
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
  await openInSystemBrowser(url).catch(() => reportUnopened(url));
}

/** Starts an e-mail to `address` in the system's mail program. */
export async function openMailto(address: string): Promise<void> {
  const url = `mailto:${address}`;
  if (isDesktopShell()) {
    await openInSystemBrowser(url).catch(() => reportUnopened(url));
    return;
  }
  window.location.href = url;
}
