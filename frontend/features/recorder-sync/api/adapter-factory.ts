import { isDesktopShell } from "@shell";
import type { AdapterSet } from "../lib/types";
import { DesktopFileSystemAdapter } from "./desktop-file-system-adapter";
import { WebFileSystemAdapter } from "./web-file-system-adapter";
import { WebNetworkAdapter } from "./web-network-adapter";

let adapters: AdapterSet | null = null;

/** One set for the life of the page, for the mode it runs in. */
export function createAdapters(): AdapterSet {
  if (adapters) return adapters;
  const desktop = isDesktopShell();
  adapters = {
    fileSystem: desktop ? new DesktopFileSystemAdapter() : new WebFileSystemAdapter(),
    network: new WebNetworkAdapter(),
  };
  console.info("[AdapterFactory]", `initialised the ${desktop ? "desktop" : "browser"} adapters`);
  return adapters;
}
