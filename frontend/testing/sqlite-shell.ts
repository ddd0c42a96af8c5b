import type { InvokeArgs } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { asPluginError, NodeSqlDatabase } from "./node-sql-database";

export interface SqliteShell {
  shell: FakeShell;
  db: NodeSqlDatabase;
}

type SqlArgs = { db?: string; query?: string; values?: unknown[] };

/**
 * A fake desktop shell whose SQL plugin runs on a Node SQLite with the app's schema. Errors
 * reject with SQLite's text, as the native plugin's do. `fail` makes chosen statements fail.
 */
export function installSqliteShell(
  options: { fail?: (query: string, values: unknown[]) => boolean } = {},
): SqliteShell {
  const db = new NodeSqlDatabase();
  const shell = installFakeShell({
    handle: (cmd: string, args: InvokeArgs | undefined) => {
      const { db: url, query = "", values = [] } = (args ?? {}) as SqlArgs;
      if (options.fail?.(query, values)) {
        throw "injected failure";
      }
      return asPluginError(() => {
        switch (cmd) {
          case "plugin:sql|load":
            return url;
          case "plugin:sql|select":
            return db.selectNow(query, values);
          case "plugin:sql|execute":
            return db.executeNow(query, values);
          case "plugin:sql|close":
            return true;
          default:
            throw `Command ${cmd} not found`;
        }
      });
    },
  });
  return { shell, db };
}
