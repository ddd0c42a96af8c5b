// A "$" before an amount is money, not the start of a formula: "$5 and $10" must not become
// math. Only "$" signs whose amount ends at a word boundary are escaped, and only when the
// next "$" does not close something that reads as a formula.
const AMOUNT = /^\d[\d,]*(?:\.\d+)?[kmbt]?/i;
const AFTER_AMOUNT = /^(?:$|\s|[)\],.;:!?-])/;
const FORMULA_HINT = /\\[a-zA-Z]|[\^_{}=+*/<>]/;
const FENCE = /^ {0,3}(`{3,}|~{3,})/;
const INDENTED_CODE = /^(?: {4}|\t)/;

function isEscaped(text: string, index: number): boolean {
  let slashes = 0;
  for (let i = index - 1; i >= 0 && text[i] === "\\"; i--) slashes++;
  return slashes % 2 === 1;
}

function nextUnescapedDollar(text: string, from: number): number {
  for (let i = text.indexOf("$", from); i !== -1; i = text.indexOf("$", i + 1)) {
    if (!isEscaped(text, i)) return i;
  }
  return -1;
}

function escapeAmountsInProse(text: string): string {
  let out = "";
  for (let i = 0; i < text.length; i++) {
    const ch = text[i]!;
    if (ch !== "$" || isEscaped(text, i)) {
      out += ch;
      continue;
    }
    const amount = AMOUNT.exec(text.slice(i + 1))?.[0];
    if (!amount || !AFTER_AMOUNT.test(text.slice(i + 1 + amount.length))) {
      out += ch;
      continue;
    }
    const closing = nextUnescapedDollar(text, i + 1);
    const enclosesFormula = closing !== -1 && FORMULA_HINT.test(text.slice(i + 1, closing));
    out += enclosesFormula ? ch : "\\$";
  }
  return out;
}

/** Escapes the prose of one line, leaving inline code spans (`...`, ``...``) as they are. */
function escapeLine(line: string): string {
  let out = "";
  let i = 0;
  while (i < line.length) {
    const tick = line.indexOf("`", i);
    if (tick === -1) break;
    const run = /^`+/.exec(line.slice(tick))![0];
    const close = line.indexOf(run, tick + run.length);
    if (close === -1) break;
    out += escapeAmountsInProse(line.slice(i, tick)) + line.slice(tick, close + run.length);
    i = close + run.length;
  }
  return out + escapeAmountsInProse(line.slice(i));
}

/** Escapes currency "$" signs so that Markdown math does not swallow them; code is untouched. */
export function preprocessMarkdownMath<T extends string | null | undefined>(markdown: T): T {
  if (!markdown) return markdown;
  const lines = markdown.split("\n");
  let fence: string | null = null;
  let previousBlank = true;
  let inIndentedCode = false;
  const out = lines.map((line) => {
    const blank = line.trim() === "";
    const fenceMatch = FENCE.exec(line);
    if (fence) {
      if (fenceMatch && fenceMatch[1]![0] === fence[0] && fenceMatch[1]!.length >= fence.length) {
        fence = null;
      }
      previousBlank = blank;
      return line;
    }
    if (fenceMatch) {
      fence = fenceMatch[1]!;
      previousBlank = false;
      return line;
    }
    inIndentedCode = !blank && INDENTED_CODE.test(line) && (previousBlank || inIndentedCode);
    previousBlank = blank;
    return inIndentedCode || blank ? line : escapeLine(line);
  });
  return out.join("\n") as T;
}
