import { describe, expect, it } from "vitest";
import { LabelAssignments } from "./label-assignments";

function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

function rig(initial: string[]) {
  const sent: { tagId: string; assigned: boolean; answer: ReturnType<typeof deferred> }[] = [];
  const reports: string[][] = [];
  const failures: string[] = [];
  const assignments = new LabelAssignments(initial, (tagId, assigned) => {
    const answer = deferred();
    sent.push({ tagId, assigned, answer });
    return answer.promise;
  });
  assignments.subscribe({
    onChange: (selected) => reports.push([...selected].sort()),
    onFailure: (tagId, assigned) => failures.push(`${tagId}:${assigned}`),
  });
  const flush = () => new Promise((done) => setTimeout(done, 0));
  return { assignments, sent, reports, failures, flush };
}

describe("label assignments", () => {
  // Steps: "toggle", or "ok"/"fail" to answer the oldest open request; each step settles.
  it.each([
    {
      name: "toggled twice with the first request failing last: no blind flip, no second request",
      initial: ["x"],
      steps: ["toggle", "toggle", "fail"],
      sent: [false],
      selected: true,
      failures: ["x:false"],
    },
    {
      name: "toggled twice, the first taken: the second runs after it",
      initial: [],
      steps: ["toggle", "toggle", "ok", "ok"],
      sent: [true, false],
      selected: false,
      failures: [],
    },
    {
      name: "add taken, then remove refused: back to on",
      initial: [],
      steps: ["toggle", "ok", "toggle", "fail"],
      sent: [true, false],
      selected: true,
      failures: ["x:false"],
    },
    {
      name: "a refused add puts the label back off",
      initial: [],
      steps: ["toggle", "fail"],
      sent: [true],
      selected: false,
      failures: ["x:true"],
    },
    {
      name: "three more toggles while the first is open: one more request, for the last choice",
      initial: ["x"],
      steps: ["toggle", "toggle", "toggle", "toggle", "ok", "ok"],
      sent: [false, true],
      selected: true,
      failures: [],
    },
    {
      name: "toggled and toggled back before anything went out: nothing is sent",
      initial: ["x"],
      steps: ["toggle+toggle"],
      sent: [],
      selected: true,
      failures: [],
    },
  ])("$name", async ({ initial, steps, sent, selected, failures }) => {
    const r = rig(initial);
    let answered = 0;
    for (const step of steps) {
      if (step === "toggle+toggle") {
        void r.assignments.toggle("x");
        void r.assignments.toggle("x");
      } else if (step === "toggle") {
        void r.assignments.toggle("x");
      } else {
        const open = r.sent[answered++]!;
        if (step === "ok") open.answer.resolve();
        else open.answer.reject(new Error("refused"));
      }
      await r.flush();
    }
    expect(r.sent.map((s) => s.assigned)).toEqual(sent);
    expect(r.assignments.isSelected("x")).toBe(selected);
    expect(r.failures).toEqual(failures);
    expect(r.reports.at(-1) ?? initial).toEqual(selected ? ["x"] : []);
  });

  it("two labels change side by side, and each refusal restores only its own label", async () => {
    const r = rig(["a"]);
    const a = r.assignments.toggle("a");
    const b = r.assignments.toggle("b");
    await r.flush();
    expect(r.sent.map((s) => s.tagId)).toEqual(["a", "b"]);
    r.sent[1]!.answer.reject(new Error("refused"));
    r.sent[0]!.answer.resolve();
    await Promise.all([a, b]);
    expect([...r.assignments.selected()]).toEqual([]);
    expect(r.failures).toEqual(["b:true"]);
  });

  it("a deleted label leaves without a request and comes back as it was when the delete is refused", () => {
    const r = rig(["a", "b"]);
    expect(r.assignments.forget("a")).toBe(true);
    expect([...r.assignments.selected()]).toEqual(["b"]);
    r.assignments.restore("a", true);
    expect([...r.assignments.selected()].sort()).toEqual(["a", "b"]);
    expect(r.sent).toEqual([]);
  });
});
