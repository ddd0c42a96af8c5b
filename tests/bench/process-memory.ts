// Proportional memory (PSS) of a process and of everything it started (the web view's own
// processes), from /proc.
import { readdirSync, readFileSync } from "node:fs";

function parentOf(pid: string): string | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name may hold blanks and parentheses: fields start after its last ")".
    return stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1];
  } catch {
    return undefined;
  }
}

function pssKb(pid: string): number {
  try {
    const line = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8")
      .split("\n")
      .find((l) => l.startsWith("Pss:"));
    return Number(line?.split(/\s+/)[1] ?? 0);
  } catch {
    return 0;
  }
}

/** PSS in KiB of `root` itself (`ui`) and of all its running descendants together (`web`). */
export function treePssKb(root: number): { ui: number; web: number } {
  const family = new Set([String(root)]);
  const entries = readdirSync("/proc").filter((entry) => /^\d+$/.test(entry));
  for (let grew = true; grew;) {
    grew = false;
    for (const entry of entries) {
      if (family.has(entry)) continue;
      const parent = parentOf(entry);
      if (parent && family.has(parent)) {
        family.add(entry);
        grew = true;
      }
    }
  }
  let web = 0;
  for (const member of family) if (member !== String(root)) web += pssKb(member);
  return { ui: pssKb(String(root)), web };
}
