import { invoke, isDesktopShell } from "./core";

export const CLIPBOARD_UNAVAILABLE = "clipboard is not available";

// Browsers only expose navigator.clipboard in secure contexts.
function browserClipboard(): Clipboard {
  if (!navigator.clipboard) {
    throw CLIPBOARD_UNAVAILABLE;
  }
  return navigator.clipboard;
}

export async function writeText(text: string): Promise<void> {
  if (isDesktopShell()) {
    return invoke("plugin:clipboard-manager|write_text", { text });
  }
  return browserClipboard().writeText(text);
}

export async function readText(): Promise<string> {
  if (isDesktopShell()) {
    return invoke<string>("plugin:clipboard-manager|read_text");
  }
  return browserClipboard().readText();
}
