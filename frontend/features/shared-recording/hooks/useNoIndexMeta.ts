import { useEffect } from "react";

const NAMES = ["robots", "googlebot"];
const NO_INDEX = "noindex, nofollow";

/** Keeps search engines off the page while it is shown, and leaves the tags as they were. */
export function useNoIndexMeta(doc: Document = document): void {
  useEffect(() => {
    const restores = NAMES.map((name) => {
      const existing = doc.head.querySelector<HTMLMetaElement>(`meta[name="${name}"]`);
      if (!existing) {
        const meta = doc.createElement("meta");
        meta.name = name;
        meta.content = NO_INDEX;
        doc.head.append(meta);
        return () => meta.remove();
      }
      const earlier = existing.getAttribute("content");
      existing.content = NO_INDEX;
      return () => {
        if (earlier === null) existing.removeAttribute("content");
        else existing.setAttribute("content", earlier);
      };
    });
    return () => restores.forEach((restore) => restore());
  }, [doc]);
}
