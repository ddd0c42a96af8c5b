import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import payloads from "../../../../tests/fixtures/xss/payloads.json";
import { findUnsafeMarkup } from "../../../../tests/fixtures/xss/find-unsafe-markup";
import { SafeMarkdown } from "./SafeMarkdown";

const openExternalUrl = vi.hoisted(() => vi.fn(async (_url: string) => {}));
vi.mock("../../../shared/lib/open-external-url", () => ({ openExternalUrl }));

const CANARY = "http://127.0.0.1:9/canary";
const withCanary = (markdown: string) => markdown.replaceAll("{{CANARY}}", CANARY);

beforeEach(() => {
  openExternalUrl.mockClear();
  delete (window as { __xssFlag?: unknown }).__xssFlag;
});

describe("SafeMarkdown with hostile input", () => {
  it.each(payloads.cases)(
    "$name: nothing can run and no address leaves the rule",
    ({ markdown }) => {
      const { container } = render(<SafeMarkdown markdown={withCanary(markdown)} />);
      expect(findUnsafeMarkup(container)).toEqual([]);
      expect(container.querySelector("a")).toBeNull();
      for (const button of Array.from(container.querySelectorAll("button")))
        fireEvent.click(button);
      expect(openExternalUrl).not.toHaveBeenCalled();
      expect((window as { __xssFlag?: unknown }).__xssFlag).toBeUndefined();
      const attributes = Array.from(container.querySelectorAll("*")).flatMap((el) =>
        Array.from(el.attributes, (a) => a.value),
      );
      expect(attributes.filter((value) => value.includes(CANARY))).toEqual([]);
    },
  );

  it("keeps the text of a refused link and the alt text of a refused picture", () => {
    render(
      <SafeMarkdown markdown={"[click me](javascript:alert(1)) ![a chart](http://x.test/c.png)"} />,
    );
    expect(screen.getByText("click me").tagName).toBe("SPAN");
    expect(screen.getByText("a chart").tagName).toBe("SPAN");
  });
});

describe("SafeMarkdown links and pictures", () => {
  it.each(payloads.safe)("$name opens outside the app through the opener", ({ markdown, href }) => {
    render(<SafeMarkdown markdown={markdown} />);
    fireEvent.click(screen.getByRole("button"));
    expect(openExternalUrl).toHaveBeenCalledWith(href);
  });

  it.each([
    { allowRemoteImages: true, loads: true },
    { allowRemoteImages: false, loads: false },
  ])(
    "https pictures load without a referrer only when allowed ($allowRemoteImages)",
    ({ allowRemoteImages, loads }) => {
      const { container } = render(
        <SafeMarkdown
          markdown="![team photo](https://cdn.example.com/p.png)"
          allowRemoteImages={allowRemoteImages}
        />,
      );
      const img = container.querySelector("img");
      if (loads) {
        expect(img?.getAttribute("src")).toBe("https://cdn.example.com/p.png");
        expect(img?.getAttribute("referrerpolicy")).toBe("no-referrer");
      } else {
        expect(img).toBeNull();
        expect(screen.getByText("team photo")).toBeInTheDocument();
      }
    },
  );
});

describe("SafeMarkdown math and Markdown", () => {
  it("typesets only $$ math and leaves amounts of money as text", () => {
    const { container } = render(
      <SafeMarkdown markdown={"It costs $5 and $x$ here.\n\n$$E=mc^2$$"} />,
    );
    expect(container.querySelectorAll(".katex")).toHaveLength(1);
    expect(container.textContent).toContain("It costs $5 and $x$ here.");
  });

  it("draws GFM tables and lets a view replace bold texts", () => {
    const { container } = render(
      <SafeMarkdown
        markdown={"| a | b |\n|---|---|\n| 1 | 2 |\n\n**Ana** said **hello**"}
        renderStrong={(text) => (text === "Ana" ? <em data-chip>{text}</em> : undefined)}
      />,
    );
    expect(container.querySelector("table th")?.textContent).toBe("a");
    expect(container.querySelector("[data-chip]")?.textContent).toBe("Ana");
    expect(container.querySelector("strong")?.textContent).toBe("hello");
  });
});
