import { Upload } from "lucide-react";
import { useFadeMount } from "../../../shared/hooks/useFadeMount";

/** The veil over the whole window while files are dragged over the main page. */
export function FileDropOverlay({ isDragging }: { isDragging: boolean }) {
  const { mounted, visible } = useFadeMount(isDragging);
  if (!mounted) return null;
  return (
    <div
      data-testid="file-drop-overlay"
      className={`pointer-events-none fixed inset-0 z-50 flex items-center justify-center bg-white/85 backdrop-blur-[8px] transition-opacity duration-250 ${visible ? "opacity-100" : "opacity-0"}`}
    >
      <div
        className="flex flex-col items-center gap-3 rounded-3xl border-2 border-dashed px-16 py-12 text-center"
        style={{ borderColor: "rgba(245, 129, 11, 0.4)" }}
      >
        <Upload className="size-8 text-orange-500" aria-hidden />
        <p className="text-lg font-medium text-neutral-900">Drop Audio to Summarize Conversation</p>
        <p className="text-sm text-neutral-500">Supports MP3, WAV, M4A, MP4, MOV &amp; WEBM</p>
      </div>
    </div>
  );
}
