import type { QueryResult, Row, SqlDatabase } from "@shell/sql";

export interface LocalDatabase extends SqlDatabase {
  /**
   * Runs `work` in one transaction on `tx`: committed when it resolves, rolled back when it
   * fails. Statements sent through this handle meanwhile wait, so they neither join the
   * transaction nor read its half-done state. Calling the handle itself inside `work` would
   * wait for `work`: use `tx`.
   */
  transaction<T>(work: (tx: SqlDatabase) => Promise<T>): Promise<T>;
}

/**
 * Puts the statements of this page on one connection in a queue. The native connection is
 * shared, so without the queue a statement could land inside another caller's transaction.
 */
export function serialiseDatabase(db: SqlDatabase): LocalDatabase {
  let tail: Promise<unknown> = Promise.resolve();

  function inTurn<T>(work: () => Promise<T>): Promise<T> {
    const turn = tail.then(work);
    tail = turn.catch(() => undefined);
    return turn;
  }

  async function inTransaction<T>(work: (tx: SqlDatabase) => Promise<T>): Promise<T> {
    // A failed BEGIN started nothing of ours, so there is nothing to roll back.
    await db.execute("BEGIN");
    try {
      const result = await work(db);
      await db.execute("COMMIT");
      return result;
    } catch (error) {
      await db.execute("ROLLBACK").catch((rollbackError: unknown) => {
        console.error("[Database] Failed to roll back:", rollbackError);
      });
      throw error;
    }
  }

  return {
    select: <T = Row>(query: string, values?: unknown[]) =>
      inTurn(() => db.select<T>(query, values)),
    execute: (query: string, values?: unknown[]): Promise<QueryResult> =>
      inTurn(() => db.execute(query, values)),
    transaction: (work) => inTurn(() => inTransaction(work)),
  };
}
