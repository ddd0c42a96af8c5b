import { invoke } from "./core";

/** What a statement run through `execute` did. */
export interface QueryResult {
  /** Rows the statement itself inserted, updated or deleted (0 for BEGIN, CREATE, ...). */
  rowsAffected: number;
  /** The rowid of the last row inserted on the connection. */
  lastInsertId: number;
}

/** A row as an object keyed by column name. */
export type Row = Record<string, unknown>;

/**
 * What the app needs of an SQL database. Values bind positionally to `$1`, `$2`, ... and are
 * never spliced into the query text.
 */
export interface SqlDatabase {
  select<T = Row>(query: string, values?: unknown[]): Promise<T[]>;
  execute(query: string, values?: unknown[]): Promise<QueryResult>;
}

/**
 * A database of the shell's SQL plugin, named by URL ("sqlite:app.db" is app.db in the
 * app's configuration folder). Every window shares the native side's one connection to a file,
 * so a transaction begun by one `execute` is continued by the next. Failures reject with
 * SQLite's error text.
 */
export class Database implements SqlDatabase {
  private constructor(readonly path: string) {}

  /** Opens the database (creating it and applying its migrations when needed). */
  static async load(path: string): Promise<Database> {
    return new Database(await invoke<string>("plugin:sql|load", { db: path }));
  }

  select<T = Row>(query: string, values: unknown[] = []): Promise<T[]> {
    return invoke<T[]>("plugin:sql|select", { db: this.path, query, values });
  }

  execute(query: string, values: unknown[] = []): Promise<QueryResult> {
    return invoke<QueryResult>("plugin:sql|execute", { db: this.path, query, values });
  }

  /** Closes the native connection; a later call needs a new `load`. */
  close(): Promise<boolean> {
    return invoke<boolean>("plugin:sql|close", { db: this.path });
  }
}
