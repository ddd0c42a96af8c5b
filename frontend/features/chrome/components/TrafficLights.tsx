import { getCurrentWindow } from "@shell";
import { Maximize2, Minimize2, Minus, X } from "lucide-react";
import type { ReactNode } from "react";

interface LightProps {
  color: string;
  label: string;
  onClick(): void;
  children: ReactNode;
}

function Light({ color, label, onClick, children }: LightProps) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={`flex size-3 items-center justify-center rounded-full ${color} text-black/60`}
    >
      <span className="opacity-0 group-hover:opacity-100">{children}</span>
    </button>
  );
}

function run(action: () => Promise<void>, failure: string) {
  action().catch((error: unknown) => console.error(failure, error));
}

/** The macOS window buttons, drawn by the page because the window has no frame. */
export function TrafficLights({ fullscreen }: { fullscreen: boolean }) {
  const window = getCurrentWindow();
  return (
    <div className="group flex items-center gap-2 px-5" data-no-drag>
      <Light
        color="bg-[#FF5F57]"
        label="Close"
        onClick={() => run(() => window.close(), "[TrafficLights] Close failed:")}
      >
        <X className="size-2" strokeWidth={3} aria-hidden />
      </Light>
      <Light
        color="bg-[#FEBC2E]"
        label="Minimize"
        onClick={() => run(() => window.minimize(), "[TrafficLights] Minimize failed:")}
      >
        <Minus className="size-2" strokeWidth={3} aria-hidden />
      </Light>
      <Light
        color="bg-[#28C840]"
        label={fullscreen ? "Exit full screen" : "Enter full screen"}
        onClick={() =>
          run(() => window.setFullscreen(!fullscreen), "[TrafficLights] Fullscreen toggle failed:")
        }
      >
        {fullscreen ? (
          <Minimize2 className="size-2" strokeWidth={3} aria-hidden />
        ) : (
          <Maximize2 className="size-2" strokeWidth={3} aria-hidden />
        )}
      </Light>
    </div>
  );
}
