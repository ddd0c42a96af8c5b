import { NAMED_NODE_COLORS } from "./layout-constants.ts";

const FALLBACK_COLOR = "#9E9E9E";
const HEX6 = /^#?([0-9a-fA-F]{6})$/;

/** Any colour the backend sends, as '#RRGGBB'; 'AARRGGBB' drops its alpha. */
export function resolveNodeColor(value: string | null | undefined): string {
  if (value === null || value === undefined) return FALLBACK_COLOR;
  const named = NAMED_NODE_COLORS[value];
  if (named) return named;
  let hex = value.trim().toUpperCase().replace(/^#/, "");
  if (hex.length === 3) hex = [...hex].map((digit) => digit + digit).join("");
  if (hex.length === 6) hex = `FF${hex}`;
  return /^[0-9A-F]{8}$/.test(hex) ? `#${hex.slice(2)}` : FALLBACK_COLOR;
}

function channels(hex: string): [number, number, number] {
  const value = Number.parseInt(hex, 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

export function blendColors(a: string, b: string, amount: number): string {
  const matchA = HEX6.exec(a);
  const matchB = HEX6.exec(b);
  if (!matchA || !matchB) return a;
  const from = channels(matchA[1]!);
  const to = channels(matchB[1]!);
  const mixed = from.map((channel, index) => Math.round(channel + (to[index]! - channel) * amount));
  return `#${mixed.map((channel) => channel.toString(16).padStart(2, "0")).join("")}`;
}

export function hexToRgba(color: string, alpha: number): string {
  const match = HEX6.exec(color);
  if (!match) return color;
  const [r, g, b] = channels(match[1]!);
  return `rgba(${r}, ${g}, ${b}, ${alpha})`;
}
