import { Alignment, Fit, Layout, Rive, RuntimeLoader } from "@rive-app/canvas";
import riveFallbackWasmUrl from "@rive-app/canvas/rive_fallback.wasm?url";
import riveWasmUrl from "@rive-app/canvas/rive.wasm?url";

// The runtime would fetch its WebAssembly, and the build for older processors it falls back
// to, from a CDN; both ship with the app and load from our own scheme.
RuntimeLoader.setWasmUrl(riveWasmUrl);
RuntimeLoader.setWasmFallbackUrl(riveFallbackWasmUrl);

export interface RiveLoadOptions {
  src: string;
  canvas: HTMLCanvasElement;
  autoplay: boolean;
  stateMachines?: string[];
  animations?: string[];
  onLoad: () => void;
  onLoadError: (error: unknown) => void;
}

/** What the animation component needs of a loaded Rive file. */
export interface RiveHandle {
  readonly animationNames: string[];
  play(name: string): void;
  pause(): void;
  /** Absent when the file has no state machine to take triggers. */
  fireTrigger?: (name: string) => void;
  cleanup(): void;
}

export function loadRive(options: RiveLoadOptions): RiveHandle {
  const rive = new Rive({
    src: options.src,
    canvas: options.canvas,
    autoplay: options.autoplay,
    ...(options.stateMachines ? { stateMachines: options.stateMachines } : {}),
    ...(options.animations ? { animations: options.animations } : {}),
    layout: new Layout({ fit: Fit.Contain, alignment: Alignment.Center }),
    onLoad: () => {
      rive.resizeDrawingSurfaceToCanvas();
      options.onLoad();
    },
    onLoadError: (event) => options.onLoadError(event.data),
  });
  const machines = options.stateMachines ?? [];
  return {
    get animationNames() {
      return rive.animationNames;
    },
    play: (name) => rive.play(name),
    pause: () => rive.pause(),
    fireTrigger:
      machines.length > 0
        ? (name) => {
            const input = machines
              .flatMap((machine) => rive.stateMachineInputs(machine) ?? [])
              .find((candidate) => candidate.name === name);
            if (!input) throw new Error(`No trigger named ${name}`);
            input.fire();
          }
        : undefined,
    cleanup: () => rive.cleanup(),
  };
}
