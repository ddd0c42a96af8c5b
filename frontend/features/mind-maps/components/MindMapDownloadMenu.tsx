import { Download } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { DOWNLOAD_FORMATS, exportMindMap, type DownloadFormat } from "../hooks/export-mind-map.ts";
import { usePressOutside } from "../hooks/usePressOutside.ts";
import type { Size } from "../lib/viewer-transform.ts";
import type { DrawableMindMap } from "./MindMapCanvas.tsx";

export interface MindMapDownloadMenuProps {
  mindMap: DrawableMindMap;
  canvasSize: Size;
  fileBase: string;
}

export function MindMapDownloadMenu({ mindMap, canvasSize, fileBase }: MindMapDownloadMenuProps) {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  usePressOutside(root, open, close);

  const download = async (format: DownloadFormat) => {
    setOpen(false);
    setBusy(true);
    try {
      await exportMindMap(format, { mindMap, canvasSize, fileBase });
    } finally {
      setBusy(false);
    }
  };

  return (
    <div ref={root} className="relative">
      <button
        type="button"
        title="Download mind map"
        aria-label="Download mind map"
        aria-expanded={open}
        disabled={busy}
        className="rounded-md border border-neutral-200 bg-white p-2 hover:bg-neutral-50 disabled:opacity-50"
        onClick={() => setOpen((value) => !value)}
      >
        <Download size={16} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          className="absolute right-0 top-full z-20 mt-1 min-w-40 rounded-md border border-neutral-200 bg-white py-1 shadow-lg"
        >
          {DOWNLOAD_FORMATS.map(({ format, label }) => (
            <button
              key={format}
              type="button"
              role="menuitem"
              className="block w-full px-3 py-1.5 text-left text-sm hover:bg-neutral-50"
              onClick={() => void download(format)}
            >
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
