// Mind maps as the backend sends them, for the stand-in recording details, the desktop
// tests and the benchmarks.

const node = (id, parent, title, color = "Colors.blue") => ({
  node_id: id,
  parent_node_id: parent,
  title,
  color,
});

export const flowMindMap = {
  type: "flow",
  nodes: [
    node("root", "", "Weekly sync"),
    node("plan", "root", "Quarterly plan", "Colors.green"),
    node("plan-1", "plan", "Ship the recorder app by March", "Colors.green"),
    node("plan-2", "plan", "Hire two engineers", "Colors.green"),
    node("risks", "root", "Risks", "Colors.red"),
    node("risks-1", "risks", "Vendor contract renewal", "Colors.red"),
    node("next", "root", "Next steps", "FF9C27B0"),
  ],
};

export const contextMindMap = {
  type: "context",
  nodes: [
    node("root", "", "Context"),
    node("budget", "root", "Budget: 40k for Q1", "Colors.teal"),
    node("owner", "root", "Owner: Ana", "F80"),
  ],
};

export const clusterMindMap = {
  type: "cluster",
  maps: [
    [
      node("c1", "", "Hiring"),
      node("c1-a", "c1", "Two engineers"),
      node("c1-b", "c1", "One designer"),
    ],
    [node("c2", "", "Product"), node("c2-a", "c2", "Recorder app")],
    [node("c3", "", "Budget")],
  ],
};

export const speakerMindMap = {
  type: "speaker",
  title: "",
  nodes: {
    "Ana Lopez": [node("a1", "", "Opened the meeting"), node("a2", "", "Owns the budget")],
    Bo: [node("b1", "", "Raised the vendor risk", "Colors.orange")],
  },
};

// A map the backend once sent with a self-parented root, a repeated id and a cycle.
export const cyclicMindMap = {
  type: "flow",
  nodes: [
    node("root", "root", "Cyclic root"),
    node("a", "root", "A"),
    node("a", "root", "A again"),
    node("b", "a", "B"),
    node("a", "b", "A under B"),
  ],
};

// 2,000 nodes: a root, 40 topics of 7 subtopics, each with 6 or 7 points.
export function largeMindMap(count = 2000) {
  const nodes = [node("root", "", "All hands")];
  const topics = 40;
  for (let t = 0; t < topics && nodes.length < count; t++) {
    nodes.push(node(`t${t}`, "root", `Topic ${t}`, "Colors.indigo"));
    for (let s = 0; s < 7 && nodes.length < count; s++) {
      nodes.push(node(`t${t}s${s}`, `t${t}`, `Subtopic ${t}.${s}`, "Colors.teal"));
      for (let p = 0; p < 7 && nodes.length < count; p++) {
        nodes.push(
          node(
            `t${t}s${s}p${p}`,
            `t${t}s${s}`,
            `Point ${t}.${s}.${p}: a sentence long enough to wrap`,
            "Colors.grey",
          ),
        );
      }
    }
  }
  return { type: "flow", nodes };
}

// A summarization carrying all four maps, in the places the backend puts them.
export function summarizationWithMindMaps(id = "summary-1") {
  return {
    summarizationId: id,
    processingStatus: "completed",
    summary: "The team agreed on the quarterly plan.",
    v2: { mindMap: flowMindMap, contextMindMap: JSON.stringify(contextMindMap) },
    clusterMindMap,
    speakerMindMap,
  };
}
