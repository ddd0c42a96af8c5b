import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MindMapNode } from "../lib/mind-map-node.ts";
import { MindMapRenderer } from "./MindMapRenderer.tsx";

const n = (id: string, parent = "", color = "Colors.red") =>
  new MindMapNode(id, parent, `Title ${id}`, color);

function boxes(container: HTMLElement) {
  return [...container.querySelectorAll<HTMLElement>("[data-node-id]")].map((box) => ({
    id: box.dataset.nodeId,
    left: box.style.left,
    top: box.style.top,
  }));
}

describe("MindMapRenderer", () => {
  it("draws the root in black on white and other nodes in their colour, blended into the background", () => {
    const { container } = render(
      <MindMapRenderer mindMap={{ nodes: [n("r"), n("a", "r")] }} canvasHeight={1000} />,
    );
    const [root, child] = container.querySelectorAll<HTMLElement>("[data-node-id]");
    expect(root).toHaveStyle({
      left: "125px",
      top: "480px",
      color: "#000000",
      background: "#FFFFFF",
    });
    expect(child).toHaveStyle({ left: "545px", color: "#F44336", background: "#fff7f7" });
    expect(child).toHaveStyle({ boxShadow: "0 2px 4px 1px rgba(0, 0, 0, 0.08)" });
    expect(child).toHaveTextContent("Title a");
    expect(container.querySelectorAll("path")).toHaveLength(1);
  });

  it.each([
    ["no nodes", [], []],
    [
      "a missing parent: no root box, children from x 620",
      [n("r"), n("x", "ghost")],
      [{ id: "x", left: "545px", top: "480px" }],
    ],
    [
      "repeated ids and a cycle: each node once",
      [n("r"), n("a", "r"), n("a", "r"), n("b", "a"), n("a", "b")],
      [
        { id: "r", left: "125px", top: "480px" },
        { id: "a", left: "545px", top: "480px" },
        { id: "b", left: "965px", top: "480px" },
      ],
    ],
  ])("%s", (_name, nodes, expected) => {
    const { container } = render(<MindMapRenderer mindMap={{ nodes }} canvasHeight={1000} />);
    expect(boxes(container)).toEqual(expected);
  });

  it("draws every link of a 2,000-deep chain once", () => {
    const chain = Array.from({ length: 2000 }, (_, i) => n(`n${i}`, i === 0 ? "" : `n${i - 1}`));
    const { container } = render(<MindMapRenderer mindMap={{ nodes: chain }} disableNodeShadows />);
    expect(container.querySelectorAll("[data-node-id]")).toHaveLength(2000);
    expect(container.querySelectorAll("path")).toHaveLength(1999);
    expect(container.querySelector<HTMLElement>("[data-node-id]")).toHaveStyle({
      boxShadow: "none",
    });
  }, 60_000);
});
