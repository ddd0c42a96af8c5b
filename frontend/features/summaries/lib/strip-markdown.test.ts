import { describe, expect, it } from "vitest";
import { markdownToPlainText, stripInlineMarkdown } from "./strip-markdown";

describe("Markdown to plain text", () => {
  it.each([
    ["### Plan", "Plan"],
    ["a\n---\nb", "a\n\nb"],
    ["**Ana** said *yes*", "Ana said yes"],
    ["- [x] done\n  * [ ] open", "• done\n  • open"],
    ["> quoted", "quoted"],
    ["![chart](a.png)", "chart"],
    ["a\n\n\n\n\nb", "a\n\nb"],
    ["snake_case_name and 2*3*4", "snake_case_name and 2*3*4"],
    ["3\\. Review \\| \\>", "3. Review | >"],
  ])("markdownToPlainText(%j)", (markdown, plain) => {
    expect(markdownToPlainText(markdown)).toBe(plain);
  });

  it.each([
    ["**bold** and *it* and _it_", "bold and it and it"],
    ["3\\. Review", "3. Review"],
    ["`code` $$x^2$$ $y$", "code x^2 y"],
    ["**a*b**", "a*b"],
  ])("stripInlineMarkdown(%j)", (text, stripped) => {
    expect(stripInlineMarkdown(text)).toBe(stripped);
  });
});
