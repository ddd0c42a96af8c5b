import type { InvokeArgs, ShellBridge, ShellEvent } from "../bridge";

export interface FakeShellCall {
  cmd: string;
  args: InvokeArgs | undefined;
}

/** Answers a command like the native side would: return the value, or throw the error text. */
export type FakeCommandHandler = (cmd: string, args: InvokeArgs | undefined) => unknown;

export interface FakeShell {
  /** Commands in the order the page sent them. */
  readonly calls: FakeShellCall[];
  /** Commands and handler registrations interleaved, as "invoke <cmd>" and "on <event>". */
  readonly log: string[];
  /** Delivers an event to this window's handlers, as the native side does. */
  deliver(event: string, payload?: unknown): void;
  handlerCount(event: string): number;
  uninstall(): void;
}

/**
 * Installs a stand-in for the native bridge on `window`, for tests of code that talks to the
 * shell. Every command answers null unless `handle` says otherwise.
 */
export function installFakeShell(
  options: { label?: string; handle?: FakeCommandHandler } = {},
): FakeShell {
  const calls: FakeShellCall[] = [];
  const log: string[] = [];
  const handlers = new Map<string, Set<(event: ShellEvent) => void>>();
  let nextEventId = 1;

  const bridge: ShellBridge = Object.freeze({
    label: options.label ?? "main",
    invoke(cmd: string, args?: InvokeArgs): Promise<unknown> {
      calls.push({ cmd, args });
      log.push(`invoke ${cmd}`);
      try {
        return Promise.resolve(options.handle ? (options.handle(cmd, args) ?? null) : null);
      } catch (error) {
        return Promise.reject(error);
      }
    },
    on(event: string, handler: (event: ShellEvent) => void): () => void {
      log.push(`on ${event}`);
      const set = handlers.get(event) ?? new Set();
      handlers.set(event, set);
      // Registering the same function twice must give two independent registrations.
      const registration = (received: ShellEvent) => handler(received);
      set.add(registration);
      return () => {
        set.delete(registration);
      };
    },
  });

  Object.defineProperty(window, "__SHELL__", { value: bridge, configurable: true });

  return {
    calls,
    log,
    deliver(event, payload = null) {
      const received: ShellEvent = { event, id: nextEventId++, payload };
      [...(handlers.get(event) ?? [])].forEach((handler) => handler(received));
    },
    handlerCount(event) {
      return handlers.get(event)?.size ?? 0;
    },
    uninstall() {
      Reflect.deleteProperty(window, "__SHELL__");
    },
  };
}
