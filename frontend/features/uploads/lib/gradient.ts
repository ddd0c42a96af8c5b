// A recording's artwork, derived from its id so that every view draws the same picture.
import type { GradientData } from "./types";

/** Where the construction takes its numbers from. */
export interface NumberSource {
  /** A number in 0..1. */
  next(): number;
  nextInRange(from: number, to: number): number;
  nextInt(count: number): number;
}

const FALLBACK_SEED_TEXT = "murvel";
const ZERO_HASH_SEED = 2654435761;
const ZERO_STATE = 3735928559;

/** 31-based hash over UTF-16 code units, unsigned 32 bits; never 0. */
export function gradientSeed(recordingId: string): number {
  const text = recordingId.trim() || FALLBACK_SEED_TEXT;
  let hash = 0;
  for (let i = 0; i < text.length; i += 1) {
    hash = (Math.imul(hash, 31) + text.charCodeAt(i)) >>> 0;
  }
  return hash === 0 ? ZERO_HASH_SEED : hash;
}

function sourceFrom(next: () => number): NumberSource {
  return {
    next,
    nextInRange: (from, to) => from + (to - from) * next(),
    nextInt: (count) => (count <= 0 ? 0 : Math.floor(next() * count)),
  };
}

/** A linear congruential generator; it can return exactly 1. */
export function seededSource(seed: number): NumberSource {
  let state = seed >>> 0 || ZERO_STATE;
  return sourceFrom(() => {
    state = (Math.imul(1664525, state) + 1013904223) >>> 0;
    return state / 4294967295;
  });
}

const PATTERNS = ["organic", "dramatic", "random"] as const;
const THEMES = ["Analogous", "Triadic", "Sunset", "Ocean", "Galaxy"] as const;
const PATTERN_NAMES: Record<string, string> = {
  organic: "Organic Flow",
  dramatic: "Dramatic",
  random: "Random",
};
const GRID = 3;
const COLOR_COUNT = 9;

function vertices(pattern: string, source: NumberSource): { x: number; y: number }[] {
  const last = GRID - 1;
  const points: { x: number; y: number }[] = [];
  for (let r = 0; r < GRID; r += 1) {
    for (let c = 0; c < GRID; c += 1) {
      let x: number;
      if (c === 0) x = r === 0 ? -0.06 : 0;
      else if (c === last) x = r === 0 ? 1.3 : r === last ? 1 : 1.1;
      else x = c / last;
      let y = r === 0 ? -0.08 : r === last ? 1 : r / last;
      if (r > 0 && r < last && c > 0 && c < last) {
        if (pattern === "organic") {
          x += Math.sin(((r + c) * Math.PI) / (GRID * 0.5)) * 0.12;
          y += Math.cos(((r - c) * Math.PI) / (GRID * 0.5)) * 0.12;
        } else {
          const reach = pattern === "dramatic" ? 0.12 : 0.15;
          x += (source.next() - 0.5) * reach;
          y += (source.next() - 0.5) * reach;
        }
      }
      points.push({ x, y });
    }
  }
  return points;
}

function channel(p: number, q: number, t: number): number {
  let u = t;
  if (u < 0) u += 1;
  if (u > 1) u -= 1;
  if (u < 1 / 6) return p + (q - p) * 6 * u;
  if (u < 1 / 2) return q;
  if (u < 2 / 3) return p + (q - p) * (2 / 3 - u) * 6;
  return p;
}

/** Hue in degrees, saturation and lightness in 0..1, to 0xFFRRGGBB. */
export function hslToColor(hue: number, saturation: number, lightness: number): number {
  const h = hue / 360;
  let red = lightness;
  let green = lightness;
  let blue = lightness;
  if (saturation !== 0) {
    const q =
      lightness < 0.5
        ? lightness * (1 + saturation)
        : lightness + saturation - lightness * saturation;
    const p = 2 * lightness - q;
    red = channel(p, q, h + 1 / 3);
    green = channel(p, q, h);
    blue = channel(p, q, h - 1 / 3);
  }
  const byte = (value: number) => Math.round(value * 255);
  return ((255 << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue)) >>> 0;
}

// A hue list index equal to the list's length (next() gave exactly 1) gives no hue: a grey.
const pick = (list: readonly number[], index: number): number => list[index] ?? NaN;

function colors(theme: string, source: NumberSource): number[] {
  const out: number[] = [];
  const range = (from: number, to: number) => source.nextInRange(from, to);
  if (theme === "Sunset" || theme === "Ocean" || theme === "Galaxy") {
    const hues = {
      Sunset: [15, 30, 45, 300, 320, 340],
      Ocean: [180, 195, 210, 225, 240, 255],
      Galaxy: [240, 260, 280, 300, 320],
    }[theme];
    for (let i = 0; i < COLOR_COUNT; i += 1) {
      const hue = pick(hues, source.nextInt(hues.length));
      if (theme === "Sunset") out.push(hslToColor(hue, 0.7 + range(0, 0.2), 0.5 + range(0, 0.4)));
      else if (theme === "Ocean")
        out.push(hslToColor(hue, 0.6 + range(0, 0.3), 0.5 + range(0, 0.4)));
      else out.push(hslToColor(hue, 0.6 + range(0, 0.3), 0.4 + range(0, 0.5)));
    }
    return out;
  }
  if (theme === "Triadic") {
    const base = range(0, 360);
    const hues = [base, (base + 120) % 360, (base + 240) % 360];
    for (let i = 0; i < COLOR_COUNT; i += 1) {
      const jitter = (source.next() - 0.5) * 15;
      const hue = (pick(hues, i % 3) + jitter + 360) % 360;
      out.push(hslToColor(hue, 0.45 + range(0, 0.4), 0.5 + range(0, 0.4)));
    }
    return out;
  }
  const base = range(0, 360);
  const spread = 25 + range(0, 20);
  for (let i = 0; i < COLOR_COUNT; i += 1) {
    const hue = (base + (i * spread) / (COLOR_COUNT - 1) + 360) % 360;
    out.push(hslToColor(hue, 0.5 + range(0, 0.4), 0.5 + range(0, 0.4)));
  }
  return out;
}

export function buildGradient(source: NumberSource): GradientData {
  // An index equal to the list's length falls back to the first entry.
  const pattern = PATTERNS[source.nextInt(3)] ?? "organic";
  const theme = THEMES[source.nextInt(5)] ?? "Analogous";
  const mesh = vertices(pattern, source);
  return {
    vertices: mesh,
    colors: colors(theme, source),
    themeName: theme,
    patternName: PATTERN_NAMES[pattern] ?? "Unknown",
  };
}

/** The same id always gives the same gradient. */
export function generateRecordingGradient(recordingId: string): GradientData {
  return buildGradient(seededSource(gradientSeed(recordingId)));
}

/** For callers that have no recording id to derive one from. */
export function generateRandomGradient(): GradientData {
  return buildGradient(sourceFrom(Math.random));
}
