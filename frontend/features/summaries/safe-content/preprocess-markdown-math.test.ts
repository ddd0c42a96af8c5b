import { describe, expect, it } from "vitest";
import { preprocessMarkdownMath } from "./preprocess-markdown-math";

describe("preprocessMarkdownMath", () => {
  it.each([
    ["amount before white space", "It costs $5 today", "It costs \\$5 today"],
    ["amount at the end", "Total: $1,200.50", "Total: \\$1,200.50"],
    [
      "amount with a suffix and punctuation",
      "Raised $3M, then $2.5k.",
      "Raised \\$3M, then \\$2.5k.",
    ],
    ["two amounts in a sentence", "From $5 to $10 per seat", "From \\$5 to \\$10 per seat"],
    [
      "amount before $$ math",
      "The cost is $5 and $$x^2$$ here",
      "The cost is \\$5 and $$x^2$$ here",
    ],
    ["amount followed by a letter stays", "$5abc is odd", "$5abc is odd"],
    ["a sum: math up to the next sign, then an amount", "$5 + $3", "$5 + \\$3"],
    ["an amount with a suffix before a comma", "About $1.5M, total", "About \\$1.5M, total"],
    ["amount directly before a dollar stays", "$5$ is math", "$5$ is math"],
    ["a formula that starts with a number stays", "$2 + x^2$ is inline", "$2 + x^2$ is inline"],
    ["already escaped", "Price \\$5 each", "Price \\$5 each"],
    ["no amount", "Dollar $ sign and $x", "Dollar $ sign and $x"],
    ["inline code is untouched", "Run `echo $5 ` for $5", "Run `echo $5 ` for \\$5"],
    ["double backtick code is untouched", "See ``a ` $5 `` then $6", "See ``a ` $5 `` then \\$6"],
    [
      "fenced code is untouched",
      "```\nprice = $5\n```\n$5 after",
      "```\nprice = $5\n```\n\\$5 after",
    ],
    ["tilde fence is untouched", "~~~\n$5\n~~~", "~~~\n$5\n~~~"],
    [
      "indented code is untouched",
      "Intro\n\n    cost $5\n\n$5 out",
      "Intro\n\n    cost $5\n\n\\$5 out",
    ],
  ])("%s", (_name, input, expected) => {
    expect(preprocessMarkdownMath(input)).toBe(expected);
  });

  it.each([null, undefined, ""])("answers a missing text (%s) as it is", (value) => {
    expect(preprocessMarkdownMath(value)).toBe(value);
  });
});
