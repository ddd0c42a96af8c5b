import { readText } from "@shell";
import { useEffect, useImperativeHandle, useRef, useState, type Ref } from "react";
import {
  backspaceInCell,
  emptyCells,
  isComplete,
  pasteIntoCells,
  typeIntoCell,
  type CellsChange,
} from "../../lib/code-cells";

export interface CodeCellsHandle {
  reset(): void;
}

interface CodeCellsProps {
  disabled: boolean;
  onSubmit(code: string): void;
  onChange?(code: string): void;
  ref?: Ref<CodeCellsHandle>;
}

// The web view's clipboard first; the shell's when the web view keeps it to itself.
async function clipboardText(): Promise<string> {
  try {
    if (navigator.clipboard?.readText) return await navigator.clipboard.readText();
  } catch {
    // Falls through to the shell.
  }
  return readText();
}

/** Six one-digit cells; a complete code is submitted as soon as it is typed or pasted. */
export function CodeCells({ disabled, onSubmit, onChange, ref }: CodeCellsProps) {
  const [cells, setCells] = useState(emptyCells);
  const inputs = useRef<Array<HTMLInputElement | null>>([]);
  const focusAfter = useRef<number | null>(0);

  useEffect(() => {
    if (focusAfter.current === null) return;
    inputs.current[focusAfter.current]?.focus();
    focusAfter.current = null;
  });

  useImperativeHandle(ref, () => ({
    reset() {
      setCells(emptyCells());
      onChange?.("");
      focusAfter.current = 0;
    },
  }));

  const apply = (change: CellsChange, submit: boolean) => {
    setCells(change.cells);
    onChange?.(change.cells.join(""));
    focusAfter.current = change.focus;
    if (submit && isComplete(change.cells)) onSubmit(change.cells.join(""));
  };

  const paste = (text: string) => apply(pasteIntoCells(text), true);

  return (
    <div
      className="flex justify-between gap-2"
      onPaste={(event) => {
        event.preventDefault();
        paste(event.clipboardData.getData("text"));
      }}
    >
      {cells.map((value, index) => (
        <input
          key={index}
          ref={(element) => {
            inputs.current[index] = element;
          }}
          aria-label={`Digit ${index + 1}`}
          inputMode="numeric"
          autoComplete={index === 0 ? "one-time-code" : "off"}
          value={value}
          disabled={disabled}
          onChange={(event) => apply(typeIntoCell(cells, index, event.target.value), true)}
          onKeyDown={(event) => {
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "v") {
              event.preventDefault();
              void clipboardText()
                .then(paste)
                .catch((error: unknown) => console.warn("[Login] Clipboard unavailable:", error));
            } else if (event.key === "Backspace") {
              event.preventDefault();
              apply(backspaceInCell(cells, index), false);
            } else if (event.key === "Enter" && isComplete(cells)) {
              onSubmit(cells.join(""));
            }
          }}
          className="h-14 w-12 rounded-2xl border border-neutral-200 bg-white text-center text-2xl font-medium text-neutral-950 shadow-sm transition outline-none focus:border-neutral-900 focus:ring-4 focus:ring-neutral-900/10 disabled:opacity-60"
        />
      ))}
    </div>
  );
}
