import { useMemo, useState } from "react";
import type { DrawableMindMap } from "../components/MindMapCanvas.tsx";
import { MIND_MAP_LAYOUT } from "../lib/layout-constants.ts";
import {
  availableKinds,
  defaultKind,
  isEmptyMindMap,
  mindMapSources,
  readMindMap,
} from "../lib/map-source.ts";
import type { SpeakerMindMap } from "../lib/mind-map-models.ts";
import type { MindMapType } from "../lib/mind-map-types.ts";
import { speakerMindMapToNodes } from "../lib/speaker-map.ts";
import type { Size } from "../lib/viewer-transform.ts";

export interface MindMapSelection {
  kinds: MindMapType[];
  kind: MindMapType | undefined;
  setKind: (kind: MindMapType) => void;
  /** The map to draw and export, or undefined for the empty state. */
  drawable: DrawableMindMap | undefined;
  canvasSize: Size;
}

const MIN_CANVAS: Size = {
  width: MIND_MAP_LAYOUT.minDimension,
  height: MIND_MAP_LAYOUT.minDimension,
};

export function useMindMapSelection(summarization: unknown): MindMapSelection {
  const sources = useMemo(() => mindMapSources(summarization), [summarization]);
  const kinds = useMemo(() => availableKinds(sources), [sources]);
  const fallback = defaultKind(kinds);
  // The choice follows the default whenever a new summarization brings another one.
  const [choice, setChoice] = useState<{
    base: MindMapType | undefined;
    kind: MindMapType | undefined;
  }>({
    base: fallback,
    kind: fallback,
  });
  if (choice.base !== fallback) setChoice({ base: fallback, kind: fallback });
  const kind = choice.base === fallback ? choice.kind : fallback;

  const source = kind ? sources[kind] : undefined;
  const { drawable, canvasSize } = useMemo(() => {
    const model = readMindMap(source);
    if (!model || isEmptyMindMap(model)) return { drawable: undefined, canvasSize: MIN_CANVAS };
    const drawn: DrawableMindMap =
      model.type === "speaker" ? speakerMindMapToNodes(model as SpeakerMindMap) : model;
    let size: Size;
    try {
      size = model.calculateCanvasBounds();
    } catch {
      size = MIN_CANVAS;
    }
    return { drawable: drawn, canvasSize: size };
  }, [source]);

  return {
    kinds,
    kind,
    setKind: (next) => setChoice({ base: fallback, kind: next }),
    drawable,
    canvasSize,
  };
}
