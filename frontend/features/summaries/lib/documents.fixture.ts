import { normalizeActionItems } from "./action-items";
import type { SummaryBlock } from "./summary-blocks";
import { normalizeTranscriptSegments } from "../../../shared/recording-content/transcript-segments";

// A stand-in recording's content with the cases the documents must get right: marks to
// strip, numbered lines, escaped periods, speakers in runs, and text beyond Latin-1.
export const summaryMarkdown = [
  "**Decisions**",
  "",
  "",
  "",
  "  ## **Goals**  ",
  "1. Ship the **beta** on _Friday_",
  "3\\. Review",
  "**Owner: Ana**",
  "- [x] done",
  "> quoted",
  "![chart](a.png) and [the doc](https://example.com)",
  "```",
  "code `inline`",
  "```",
  "---",
  "Grüße aus Köln — 会議の要約 🚀",
].join("\n");

export const summaryBlocks: SummaryBlock[] = [
  { type: "heading", text: "Overview" },
  { type: "paragraph", text: "The team agreed on **three** goals." },
  { type: "list", items: ["Ship *it*", "3\\. Review"] },
  { type: "paragraph", text: "" },
];

export const actionItems = normalizeActionItems([
  { title: "Send deck" },
  {
    title: "Prepare launch",
    owner: "Ana",
    dueDate: "soon",
    description: "Everything the launch needs.",
    children: [
      { title: "Write notes", status: "completed" },
      { title: "Book room", status: "Pending" },
    ],
  },
]);

export const transcript = normalizeTranscriptSegments({
  segments: [
    { speakerLabel: "SPEAKER_00", text: "Hallo zusammen, schön dass ihr da seid." },
    { speakerLabel: "SPEAKER_00", text: "Let us start." },
    { speaker: "SPEAKER_02", text: "今日の議題は三つです。" },
    { speakerLabel: "SPEAKER_00", text: "" },
    { text: "Anyone else? 👍" },
  ],
});

export const speakerNames = { SPEAKER_00: "Jürgen" };
