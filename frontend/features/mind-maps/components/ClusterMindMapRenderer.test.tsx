import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MindMapNode } from "../lib/mind-map-node.ts";
import { ClusterMindMapRenderer } from "./ClusterMindMapRenderer.tsx";

const n = (id: string, parent = "", color = "Colors.red") =>
  new MindMapNode(id, parent, `Title ${id}`, color);

describe("ClusterMindMapRenderer", () => {
  it("stacks one bordered box per cluster, sized by its nodes and limited to the canvas", () => {
    const maps = [
      [n("a"), n("b", "a")],
      [n("c")],
      Array.from({ length: 9 }, (_, i) => n(`d${i}`, i ? "d0" : "")),
    ];
    const { container } = render(
      <ClusterMindMapRenderer clusterMindMap={{ maps }} canvasWidth={3000} canvasHeight={3000} />,
    );
    const sides = [...container.querySelectorAll<HTMLElement>("[data-cluster]")].map(
      (box) => box.style.width,
    );
    expect(sides).toEqual(["800px", "400px", "3000px"]);
    expect(container.querySelectorAll("[data-node-id]")).toHaveLength(12);
  });

  it("draws nothing without clusters", () => {
    const { container } = render(<ClusterMindMapRenderer clusterMindMap={{ maps: [] }} />);
    expect(container).toBeEmptyDOMElement();
  });
});
