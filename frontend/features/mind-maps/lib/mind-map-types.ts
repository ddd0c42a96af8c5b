export const MindMapType = {
  FLOW: "flow",
  CONTEXT: "context",
  CLUSTER: "cluster",
  SPEAKER: "speaker",
} as const;

export type MindMapType = (typeof MindMapType)[keyof typeof MindMapType];

export const MIND_MAP_TYPES: readonly MindMapType[] = ["flow", "context", "cluster", "speaker"];

export const MIND_MAP_TYPE_LABELS: Record<MindMapType, string> = {
  flow: "Flow map",
  context: "Context map",
  cluster: "Cluster map",
  speaker: "Speaker map",
};

export function isMindMapType(value: unknown): value is MindMapType {
  return typeof value === "string" && (MIND_MAP_TYPES as readonly string[]).includes(value);
}
