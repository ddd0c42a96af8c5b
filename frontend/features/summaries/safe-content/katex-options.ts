// Bounds on what one formula may cost to typeset: sizes in em and macro expansions.
export const KATEX_LIMITS = { maxSize: 20, maxExpand: 500 } as const;
