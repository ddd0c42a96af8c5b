// A page for the desktop end-to-end tests only: it exports a stand-in recording the way the
// app does, inside the web view. Its documents are drawn with the fonts of the app's scheme,
// packed by the native zip command at the path the save dialog answers, and its audio is
// saved by the native download. Builds against a real backend do not contain it.
import { save } from "@shell";
import { useState } from "react";
import { useSearchParams } from "react-router";
import {
  actionItemsToPdf,
  downloadAudioFile,
  exportFolderName,
  exportRecordingAssets,
  normalizeActionItems,
  normalizeTranscriptSegments,
  summaryToBlocks,
  summaryToPdf,
  transcriptStyledPdf,
} from "../../features/summaries";

const RECORDING = { id: "rec-export-stand-in", title: "Weekly sync" };
const DURATION_SECONDS = 125;

// The server's shapes, read through the same normalisers as the recording page.
const SUMMARY = {
  sections: [
    {
      title: "Decisions",
      content: "The team agreed on **three** goals.",
      bullets: ["Ship the beta", "3. Review"],
    },
  ],
  tldr: "Grüße aus Köln — 会議の要約 🚀",
};
const ACTION_ITEMS = [
  { title: "Send deck" },
  {
    title: "Prepare launch",
    owner: "Ana",
    dueDate: "soon",
    children: [{ title: "Write notes", status: "completed" }, { title: "Book room" }],
  },
];
const TRANSCRIPTION = {
  segments: [
    { speakerLabel: "SPEAKER_00", text: "Hallo zusammen, schön dass ihr da seid." },
    { speakerLabel: "SPEAKER_00", text: "Let us start." },
    { speaker: "SPEAKER_02", text: "今日の議題は三つです。" },
  ],
};
const SPEAKER_NAMES = { SPEAKER_00: "Jürgen" };

interface Outcome {
  zip?: string;
  audio?: string;
  error?: string;
}

async function exportStandIn(audioUrl: string): Promise<Outcome> {
  const folder = exportFolderName(RECORDING, 0);
  const files = [
    {
      filename: `${folder}\\summary.pdf`,
      bytes: await summaryToPdf(summaryToBlocks(SUMMARY), DURATION_SECONDS),
    },
    {
      filename: `${folder}\\action-items.pdf`,
      bytes: await actionItemsToPdf(normalizeActionItems(ACTION_ITEMS), DURATION_SECONDS),
    },
    {
      filename: `${folder}\\transcription.pdf`,
      bytes: await transcriptStyledPdf(
        normalizeTranscriptSegments(TRANSCRIPTION),
        SPEAKER_NAMES,
        DURATION_SECONDS,
      ),
    },
  ];
  const chosen = await save({ defaultPath: "weekly-sync.zip" });
  if (chosen === null) return { error: "cancelled" };
  const zip = await exportRecordingAssets("weekly-sync.zip", files, chosen);
  const audio = await downloadAudioFile(audioUrl, "Weekly sync.m4a", null);
  return { zip, audio };
}

export function ExportsTestPage() {
  const [params] = useSearchParams();
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const [busy, setBusy] = useState(false);
  const run = () => {
    setBusy(true);
    void exportStandIn(params.get("audio") ?? "")
      .catch((error: unknown) => ({ error: String(error) }))
      .then(setOutcome)
      .finally(() => setBusy(false));
  };
  return (
    <main className="mx-auto max-w-xl p-8" data-testid="exports-test-page">
      <h1 className="mb-4 text-lg font-semibold">{RECORDING.title}</h1>
      <button
        type="button"
        className="rounded-md bg-neutral-900 px-4 py-2 text-sm text-white disabled:opacity-50"
        disabled={busy}
        onClick={run}
      >
        Export recording
      </button>
      {outcome && (
        <pre data-testid="export-outcome" className="mt-4 whitespace-pre-wrap text-xs">
          {JSON.stringify(outcome)}
        </pre>
      )}
    </main>
  );
}
