import type { SqlDatabase } from "@shell/sql";
import { describe, expect, it, vi } from "vitest";
import { NodeSqlDatabase } from "../../testing/node-sql-database";
import { serialiseDatabase } from "./serialised-database";

function setup() {
  const node = new NodeSqlDatabase();
  return { node, db: serialiseDatabase(node) };
}

const ids = (node: NodeSqlDatabase) =>
  node.selectNow<{ id: string }>("SELECT id FROM recordings ORDER BY id").map((row) => row.id);

describe("serialiseDatabase", () => {
  it("commits the work of a transaction that resolves", async () => {
    const { node, db } = setup();
    const result = await db.transaction(async (tx) => {
      await tx.execute("INSERT INTO recordings (id) VALUES ($1), ($2)", ["a", "b"]);
      return "done";
    });
    expect(result).toBe("done");
    expect(ids(node)).toEqual(["a", "b"]);
    expect(node.raw.inTransaction).toBe(false);
  });

  const workFailure = new Error("work failed");
  it.each<[string, (tx: SqlDatabase) => Promise<unknown>, unknown]>([
    ["the work throws", () => Promise.reject(workFailure), workFailure],
    [
      "a statement fails",
      (tx) => tx.execute("INSERT INTO recordings (id) VALUES ('half')"),
      "UNIQUE constraint failed: recordings.id",
    ],
  ])("rolls everything back when %s and passes the failure on", async (_, fail, failure) => {
    const { node, db } = setup();
    node.executeNow("INSERT INTO recordings (id) VALUES ('before')");
    const attempt = db.transaction(async (tx) => {
      await tx.execute("DELETE FROM recordings");
      await tx.execute("INSERT INTO recordings (id) VALUES ('half')");
      await fail(tx);
    });
    await expect(attempt).rejects.toBe(failure);
    expect(ids(node)).toEqual(["before"]);
    expect(node.raw.inTransaction).toBe(false);
  });

  it("keeps other statements out of a running transaction until it has ended", async () => {
    const { node, db } = setup();
    node.executeNow("INSERT INTO recordings (id) VALUES ('old')");
    const seen: string[][] = [];
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));

    const replacing = db.transaction(async (tx) => {
      await tx.execute("DELETE FROM recordings");
      await gate;
      await tx.execute("INSERT INTO recordings (id) VALUES ('new')");
    });
    const reading = db
      .select<{ id: string }>("SELECT id FROM recordings")
      .then((rows) => seen.push(rows.map((row) => row.id)));
    const writing = db.execute("INSERT INTO recordings (id) VALUES ('later')");

    release();
    await Promise.all([replacing, reading, writing]);
    expect(seen).toEqual([["new"]]);
    expect(ids(node)).toEqual(["later", "new"]);
  });

  it("does not roll back when BEGIN itself fails", async () => {
    const { node, db } = setup();
    node.executeNow("BEGIN");
    node.executeNow("INSERT INTO recordings (id) VALUES ('theirs')");
    const execute = vi.spyOn(node, "execute");

    await expect(db.transaction(async () => undefined)).rejects.toBe(
      "cannot start a transaction within a transaction",
    );
    expect(execute.mock.calls.map(([query]) => query)).toEqual(["BEGIN"]);
    expect(node.raw.inTransaction).toBe(true);
  });
});
