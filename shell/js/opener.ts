import { invoke, isDesktopShell } from "./core";

/** Opens an address outside the app: the system's browser in the shell, a new tab elsewhere. */
export async function openUrl(url: string): Promise<void> {
  if (isDesktopShell()) {
    return invoke("plugin:opener|open_url", { url });
  }
  window.open(url, "_blank", "noopener,noreferrer");
}

/** Shows a file selected in the system's file manager (its folder opened where that cannot be done). */
export function revealItemInDir(path: string): Promise<void> {
  return invoke("plugin:opener|reveal_item_in_dir", { path });
}
