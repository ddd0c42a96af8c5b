import { StrictMode, type ReactNode } from "react";
import { createRoot, type Root } from "react-dom/client";

/** Renders a page's React tree into the element that its HTML file provides. */
export function mountPage(rootId: string, content: ReactNode): Root {
  const element = document.getElementById(rootId);
  if (!element) {
    throw new Error(`page has no element with id "${rootId}"`);
  }
  const root = createRoot(element);
  root.render(<StrictMode>{content}</StrictMode>);
  return root;
}
