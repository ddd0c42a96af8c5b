import { describe, expect, it, vi } from "vitest";
import { findUnsafeMarkup } from "../../../../tests/fixtures/xss/find-unsafe-markup";
import payloads from "../../../../tests/fixtures/xss/payloads.json";
import { editorHtmlToMarkdown, markdownToEditorHtml } from "./editor-markdown";

function shape(html: string): string[] {
  const body = new DOMParser().parseFromString(html, "text/html").body;
  return Array.from(body.children).map((el) => {
    const type = el.getAttribute("data-type");
    if (type === "math-block") return `math:${el.getAttribute("data-latex")}`;
    if (type === "taskList") {
      return `tasks:${Array.from(el.children)
        .map((li) => `${li.getAttribute("data-checked")}=${li.textContent?.trim()}`)
        .join("|")}`;
    }
    const text = el.localName === "ul" ? el.textContent?.replace(/\s+/g, "") : el.textContent;
    return `${el.localName}:${text}`;
  });
}

describe("Markdown to editor HTML and back", () => {
  it.each([
    {
      name: "a formula between paragraphs",
      markdown: "Intro\n\n$$E=mc^2$$\n\nEnd",
      blocks: ["p:Intro", "math:E=mc^2", "p:End"],
      back: "Intro\n\n$$E=mc^2$$\n\nEnd",
    },
    {
      name: "money stays text and an inline formula splits the sentence",
      markdown: "The cost is $5 and $$x^2$$ here",
      blocks: ["p:The cost is $5 and ", "math:x^2", "p: here"],
      back: "The cost is $5 and\n\n$$x^2$$\n\nhere",
    },
    {
      name: "task lists",
      markdown: "- [x] Ship\n- [ ] Test",
      blocks: ["tasks:true=Ship|false=Test"],
      back: "- [x] Ship\n- [ ] Test",
    },
    {
      name: "a bullet list followed by a task list",
      markdown: "- Ship\n- Keep\n\n- [ ] Send\n- [x] Book",
      blocks: ["ul:ShipKeep", "tasks:false=Send|true=Book"],
      back: "- Ship\n- Keep\n\n- [ ] Send\n- [x] Book",
    },
    {
      name: "a formula with quotes and markup characters",
      markdown: "$$\\text{\"a\" <b> & 'c'} \\sum_{i=1}^{n} x_i$$",
      blocks: ["math:\\text{\"a\" <b> & 'c'} \\sum_{i=1}^{n} x_i"],
      back: "$$\\text{\"a\" <b> & 'c'} \\sum_{i=1}^{n} x_i$$",
    },
    {
      name: "headings, emphasis and links",
      markdown: "## Plan\n\n**Bold** and [site](https://example.com)",
      blocks: ["h2:Plan", "p:Bold and site"],
      back: "## Plan\n\n**Bold** and [site](https://example.com)",
    },
    {
      name: "a formula inside code stays source text",
      markdown: "```\nprice $$x$$\n```",
      blocks: ["pre:price $$x$$\n"],
      back: "```\nprice $$x$$\n```",
    },
  ])("$name", ({ markdown, blocks, back }) => {
    const html = markdownToEditorHtml(markdown);
    expect(shape(html)).toEqual(blocks);
    expect(editorHtmlToMarkdown(html)).toBe(back);
  });

  it.each([
    ["bullets", "<ul><li><p>A</p></li><li><p>B</p></li></ul>", "- A\n- B"],
    ["numbers from a start", '<ol start="3"><li><p>C</p></li><li><p>D</p></li></ol>', "3. C\n4. D"],
    ["a nested list", "<ul><li><p>A</p><ul><li><p>a1</p></li></ul></li></ul>", "- A\n  - a1"],
  ])("saves the editor's %s as tight Markdown lists", (_name, html, markdown) => {
    expect(editorHtmlToMarkdown(html)).toBe(markdown);
  });

  it("saves an inline formula as block math that loads between two paragraphs", () => {
    const saved = editorHtmlToMarkdown(
      '<p>a <span data-type="math-inline" data-latex="y^2"></span> b</p>',
    );
    expect(saved).toBe("a $$y^2$$ b");
    expect(shape(markdownToEditorHtml(saved))).toEqual(["p:a ", "math:y^2", "p: b"]);
  });

  it.each([
    ["an empty bullet", "<ul><li><p></p></li></ul><p>Keep</p>", "Keep"],
    [
      "an empty task item",
      '<ul data-type="taskList"><li data-type="taskItem" data-checked="false"><p> </p></li></ul><p>Keep</p>',
      "Keep",
    ],
    ["a bare number line", "<p>1.</p><p>Keep</p>", "Keep"],
    ["an empty formula", '<div data-type="math-block" data-latex=""></div><p>Keep</p>', "Keep"],
  ])("drops %s on the way to Markdown", (_name, html, markdown) => {
    expect(editorHtmlToMarkdown(html)).toBe(markdown);
  });

  it("drops empty paragraphs and lists on load, and answers empty texts for nothing", () => {
    expect(shape(markdownToEditorHtml("A\n\n-   \n\nB"))).toEqual(["p:A", "p:B"]);
    expect(markdownToEditorHtml(undefined)).toBe("");
    expect(editorHtmlToMarkdown(null)).toBe("");
  });

  it("keeps text that looks like HTML as text in the saved Markdown", () => {
    expect(editorHtmlToMarkdown("<p>&lt;img src=x onerror=alert(1)&gt;</p>")).toBe(
      "\\<img src=x onerror=alert(1)>",
    );
  });

  it("logs a converter failure and answers an empty text", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(DOMParser.prototype, "parseFromString").mockImplementation(() => {
      throw new Error("boom");
    });
    expect(editorHtmlToMarkdown("<p>x</p>")).toBe("");
    expect(error).toHaveBeenCalledWith("Error converting HTML to markdown:", expect.any(Error));
  });
});

describe("editor HTML of hostile Markdown", () => {
  // The editor's schema drops much of this too; the HTML handed to it must already be clean.
  it.each(payloads.cases)("$name", ({ markdown }) => {
    const html = markdownToEditorHtml(markdown.replaceAll("{{CANARY}}", "http://127.0.0.1:9"));
    expect(findUnsafeMarkup(new DOMParser().parseFromString(html, "text/html").body)).toEqual([]);
  });
});
