import { Fragment, useState, type ReactNode } from "react";
import { writeText } from "@shell";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { AskMessage } from "../types";

// JSON drawn as coloured spans, never as an HTML string.
function parsedIfJsonText(value: unknown): unknown {
  if (typeof value !== "string") return value;
  try {
    return JSON.parse(value) as unknown;
  } catch {
    return value;
  }
}

function JsonValue({ value, depth = 0 }: { value: unknown; depth?: number }): ReactNode {
  const pad = "  ".repeat(depth + 1);
  const close = "  ".repeat(depth);
  if (value === null) return <span className="text-purple-600">null</span>;
  if (typeof value === "string")
    return <span className="text-green-700">{JSON.stringify(value)}</span>;
  if (typeof value === "number") return <span className="text-blue-600">{String(value)}</span>;
  if (typeof value === "boolean") return <span className="text-orange-600">{String(value)}</span>;
  if (Array.isArray(value)) {
    if (value.length === 0) return "[]";
    return (
      <>
        {"[\n"}
        {value.map((entry, i) => (
          <Fragment key={i}>
            {pad}
            <JsonValue value={entry} depth={depth + 1} />
            {i < value.length - 1 ? ",\n" : "\n"}
          </Fragment>
        ))}
        {`${close}]`}
      </>
    );
  }
  if (typeof value === "object") {
    const entries = Object.entries(value as Record<string, unknown>);
    if (entries.length === 0) return "{}";
    return (
      <>
        {"{\n"}
        {entries.map(([key, entry], i) => (
          <Fragment key={key}>
            {pad}
            <span className="text-red-700">{JSON.stringify(key)}</span>
            {": "}
            <JsonValue value={entry} depth={depth + 1} />
            {i < entries.length - 1 ? ",\n" : "\n"}
          </Fragment>
        ))}
        {`${close}}`}
      </>
    );
  }
  return String(value);
}

const JsonBlock = ({ value }: { value: unknown }) => (
  <pre className="overflow-x-auto rounded bg-neutral-50 p-2 font-mono text-xs whitespace-pre">
    <JsonValue value={parsedIfJsonText(value)} />
  </pre>
);

export function hasToolDebug(message: AskMessage): boolean {
  return Boolean(
    message.toolResults?.invocations.length ||
    message.toolResults?.results.length ||
    message.toolCalls?.length ||
    message.toolsUsed?.length,
  );
}

/** The raw tool calls of an answer, for developers. */
export function ToolDebugView({ message }: { message: AskMessage }) {
  const [open, setOpen] = useState(false);
  const invocations = message.toolResults?.invocations ?? [];
  const copy = async (args: unknown, result: unknown) => {
    if (args === undefined && result === undefined) return void toastError("Nothing to copy");
    try {
      await writeText(JSON.stringify({ arguments: args, result }, null, 2));
      toastSuccess("Tool call copied");
    } catch {
      toastError("Unable to copy tool call");
    }
  };
  return (
    <div className="mt-2 rounded-lg border border-neutral-200 text-xs">
      <button
        type="button"
        aria-label={open ? "Collapse tool debug" : "Expand tool debug"}
        onClick={() => setOpen(!open)}
        className="w-full px-3 py-2 text-left font-medium"
      >
        Tool calls{invocations.length > 0 ? ` (${invocations.length})` : ""}
      </button>
      {open && (
        <div className="space-y-2 px-3 pb-3">
          {message.toolsUsed?.length ? <div>Tools used: {message.toolsUsed.join(", ")}</div> : null}
          {invocations.map((invocation, i) => (
            <div key={invocation.toolId ?? i}>
              <div className="flex items-center gap-2">
                <span className="font-medium">{invocation.toolName || "Tool"}</span>
                <span className="text-neutral-500">{invocation.status}</span>
                <button
                  type="button"
                  onClick={() => void copy(invocation.arguments, invocation.result)}
                >
                  Copy
                </button>
              </div>
              {invocation.arguments !== undefined && (
                <>
                  <div>Arguments</div>
                  <JsonBlock value={invocation.arguments} />
                </>
              )}
              {invocation.result !== undefined && (
                <>
                  <div>Result</div>
                  <JsonBlock value={invocation.result} />
                </>
              )}
            </div>
          ))}
          {invocations.length === 0 && message.toolCalls?.length ? (
            <>
              <div>Tool calls</div>
              <JsonBlock value={message.toolCalls} />
            </>
          ) : null}
        </div>
      )}
    </div>
  );
}
