// CPU time of a process and everything it started (the web view's own processes), from /proc.
import { readdirSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";

const TICKS_PER_SECOND = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim());

interface ProcStat {
  pid: number;
  parent: number;
  ticks: number;
}

function readStat(pid: string): ProcStat | undefined {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name may hold blanks and parentheses: fields start after its last ")".
    const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
    return {
      pid: Number(pid),
      parent: Number(fields[1]),
      ticks: Number(fields[11]) + Number(fields[12]),
    };
  } catch {
    return undefined;
  }
}

/** Seconds of CPU used so far by `root` and all its descendants that are still running. */
export function treeCpuSeconds(root: number): number {
  const all = readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .map(readStat);
  const byParent = new Map<number, ProcStat[]>();
  for (const stat of all) {
    if (!stat) continue;
    byParent.set(stat.parent, [...(byParent.get(stat.parent) ?? []), stat]);
  }
  const self = all.find((stat) => stat?.pid === root);
  let ticks = 0;
  const pending = self ? [self] : [];
  while (pending.length) {
    const next = pending.pop()!;
    ticks += next.ticks;
    pending.push(...(byParent.get(next.pid) ?? []));
  }
  return ticks / TICKS_PER_SECOND;
}

/** Share of one core that `root`'s processes used over `seconds` from now, in percent. */
export async function cpuShareOver(root: number, seconds: number): Promise<number> {
  const before = treeCpuSeconds(root);
  await new Promise((done) => setTimeout(done, seconds * 1000));
  return ((treeCpuSeconds(root) - before) / seconds) * 100;
}
