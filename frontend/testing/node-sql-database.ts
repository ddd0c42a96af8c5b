/// <reference types="node" />
// The app's real schema in an in-memory SQLite inside Node, for tests of code that talks to
// the shell's SQL plugin. It reads the same migration files the native build embeds and binds
// values the way the plugin does.
import BetterSqlite3 from "better-sqlite3";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { QueryResult, Row, SqlDatabase } from "@shell/sql";

const MIGRATIONS_FOLDER = join(import.meta.dirname, "../../src/lib/migrations");

/** The migration texts in version order (their file names start with the version). */
export function migrationTexts(): string[] {
  return readdirSync(MIGRATIONS_FOLDER)
    .filter((name) => name.endsWith(".sql"))
    .sort()
    .map((name) => readFileSync(join(MIGRATIONS_FOLDER, name), "utf8"));
}

// Booleans as 0 or 1, objects as JSON text, bound to "$1", "$2", ... by position.
function bindings(values: unknown[]): Record<string, unknown> {
  return Object.fromEntries(
    values.map((value, index) => {
      if (typeof value === "boolean") return [String(index + 1), value ? 1 : 0];
      if (value === undefined) return [String(index + 1), null];
      if (typeof value === "object" && value !== null)
        return [String(index + 1), JSON.stringify(value)];
      return [String(index + 1), value];
    }),
  );
}

export function asPluginError<T>(work: () => T): T {
  try {
    return work();
  } catch (error) {
    throw error instanceof Error ? error.message : error;
  }
}

export class NodeSqlDatabase implements SqlDatabase {
  readonly raw = new BetterSqlite3(":memory:");

  constructor() {
    this.raw.pragma("foreign_keys = ON");
    migrationTexts().forEach((sql) => this.raw.exec(sql));
  }

  selectNow<T = Row>(query: string, values: unknown[] = []): T[] {
    const statement = this.raw.prepare(query);
    if (!statement.reader) {
      statement.run(bindings(values));
      return [];
    }
    return statement.all(bindings(values)) as T[];
  }

  executeNow(query: string, values: unknown[] = []): QueryResult {
    const statement = this.raw.prepare(query);
    const before = this.totalChanges();
    if (statement.reader) {
      statement.all(bindings(values));
      return { rowsAffected: 0, lastInsertId: this.lastInsertId() };
    }
    const info = statement.run(bindings(values));
    return {
      rowsAffected: this.totalChanges() === before ? 0 : info.changes,
      lastInsertId: this.lastInsertId(),
    };
  }

  // Like the plugin, these reject with SQLite's error text rather than an Error.
  async select<T = Row>(query: string, values?: unknown[]): Promise<T[]> {
    return asPluginError(() => this.selectNow<T>(query, values));
  }

  async execute(query: string, values?: unknown[]): Promise<QueryResult> {
    return asPluginError(() => this.executeNow(query, values));
  }

  private totalChanges(): number {
    return this.raw.prepare("SELECT total_changes() AS n").pluck().get() as number;
  }

  private lastInsertId(): number {
    return this.raw.prepare("SELECT last_insert_rowid() AS n").pluck().get() as number;
  }
}
