import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { ClusterMindMap, FlowMindMap } from "./mind-map-models.ts";
import { MindMapNode } from "./mind-map-node.ts";
import { mindMapToOpml, type OpmlSource } from "./opml.ts";
import { malformed } from "./test-helpers.ts";

const n = (id: string, parent = "", title = id) => new MindMapNode(id, parent, title, "");

function document(title: string, body: string[]): string {
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<opml version="2.0">',
    "  <head>",
    `    <title>${title}</title>`,
    "  </head>",
    "  <body>",
    ...body,
    "  </body>",
    "</opml>",
  ].join("\n");
}

function expectWellFormed(text: string): void {
  const parsed = new DOMParser().parseFromString(text, "application/xml");
  expect(parsed.getElementsByTagName("parsererror")).toHaveLength(0);
  expect(() =>
    execFileSync("xmllint", ["--noout", "-"], { input: text, stdio: ["pipe", "pipe", "pipe"] }),
  ).not.toThrow();
}

const cases: Array<[string, OpmlSource, string]> = [
  [
    "a flow map with an escaped child",
    new FlowMindMap([n("p", "", "Plan"), n("a", "p", "A"), n("b", "p", "B & C")]),
    document("Flow map", [
      '    <outline text="Plan">',
      '      <outline text="A" />',
      '      <outline text="B &amp; C" />',
      "    </outline>",
    ]),
  ],
  [
    "a cluster map whose second cluster is empty",
    new ClusterMindMap([[n("a", "", "A")], []]),
    document("Cluster map", [
      '    <outline text="Cluster 1">',
      '      <outline text="A" />',
      "    </outline>",
      '    <outline text="Cluster 2" />',
    ]),
  ],
  [
    "a map without nodes",
    new FlowMindMap([]),
    document("Flow map", ['    <outline text="Mind Map" />']),
  ],
  [
    "an apostrophe, a missing title and an orphan after the true root",
    new FlowMindMap([n("x", "ghost", "Orphan"), n("r", "", "Bo's <plan>"), n("u", "r", "")]),
    document("Flow map", [
      '    <outline text="Bo&apos;s &lt;plan&gt;">',
      '      <outline text="Untitled" />',
      "    </outline>",
      '    <outline text="Orphan" />',
    ]),
  ],
  [
    "control characters, a lone surrogate and U+FFFF, dropped",
    new FlowMindMap([n("r", "", "a\u0001b\u000Bc\uFFFFd\uD800e\tf 😀")]),
    document("Flow map", ['    <outline text="abcde\tf 😀" />']),
  ],
  [
    "a speaker map's flow form and an unknown type",
    { type: "radial", getAllNodes: () => [n("r", "", "R")] },
    document("Mind Map", ['    <outline text="R" />']),
  ],
];

describe("OPML writer", () => {
  it.each(cases)("writes %s as a document every XML parser reads", (_name, map, expected) => {
    const text = mindMapToOpml(map);
    expect(text).toBe(expected);
    expectWellFormed(text);
  });
});

describe("malformed maps", () => {
  it.each(malformed)(
    "%s: the OPML ends, each node written once",
    (_name, nodes) => {
      const opml = mindMapToOpml(new FlowMindMap(nodes));
      // libxml2 refuses more than 256 levels of nesting unless asked for huge documents.
      const outlines = execFileSync("xmllint", ["--huge", "--xpath", "count(//outline)", "-"], {
        input: opml,
        maxBuffer: 64 * 1024 * 1024,
      });
      expect(Number(outlines.toString())).toBe(opml.split("<outline").length - 1);
    },
    30_000,
  );
});
