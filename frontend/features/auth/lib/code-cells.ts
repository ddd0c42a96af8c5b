// The six one-digit cells of the sign-in code. Each change answers the new cells and the index
// of the cell that should have the focus.
export const CODE_LENGTH = 6;

export type CodeCells = string[];

export interface CellsChange {
  cells: CodeCells;
  focus: number;
}

export const emptyCells = (): CodeCells => Array<string>(CODE_LENGTH).fill("");

const digitsOf = (text: string): string[] => text.replace(/\D/g, "").split("").filter(Boolean);
const lastCell = CODE_LENGTH - 1;

/** Typing or pasting `text` into cell `index`: extra digits run on into the following cells. */
export function typeIntoCell(cells: CodeCells, index: number, text: string): CellsChange {
  const digits = digitsOf(text).slice(0, CODE_LENGTH - index);
  const next = [...cells];
  if (digits.length === 0) {
    next[index] = "";
    return { cells: next, focus: index };
  }
  digits.forEach((digit, offset) => (next[index + offset] = digit));
  return { cells: next, focus: Math.min(index + digits.length, lastCell) };
}

/** A paste fills the cells from the first one, whichever cell it landed in. */
export function pasteIntoCells(text: string): CellsChange {
  const digits = digitsOf(text).slice(0, CODE_LENGTH);
  const cells = emptyCells();
  digits.forEach((digit, index) => (cells[index] = digit));
  return { cells, focus: Math.max(digits.length - 1, 0) };
}

/** Backspace in an empty cell steps back and clears the cell before it. */
export function backspaceInCell(cells: CodeCells, index: number): CellsChange {
  const next = [...cells];
  if (next[index] === "" && index > 0) {
    next[index - 1] = "";
    return { cells: next, focus: index - 1 };
  }
  next[index] = "";
  return { cells: next, focus: index };
}

export const isComplete = (cells: CodeCells): boolean =>
  cells.length === CODE_LENGTH && cells.every((cell) => /^\d$/.test(cell));
