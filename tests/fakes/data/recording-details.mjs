// Recording details for the recording page: one finished, one the server is still working on,
// and a large one (a three-hour transcript, ten summary versions) for the benchmarks.

const HOUR_S = 3600;

export const version = (id, updatedAt, fields) => ({
  summarizationId: id,
  createdAt: updatedAt,
  updatedAt,
  settings: { themeId: "meeting_note", modelId: "gemini3FlashPreview" },
  ...fields,
});

const transcriptOf = (lines) => ({
  processingStatus: "completed",
  transcription: {
    segments: lines.map(([speaker, text], index) => ({
      id: `seg-${index}`,
      text,
      speaker,
      speakerLabel: speaker,
      start: index * 5,
      end: index * 5 + 4.5,
    })),
  },
});

const speakers = {
  SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: "Ana" } },
  SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Bo" } },
};

const recording = (id, title, fields = {}) => ({
  id,
  title,
  description: "Weekly planning with the product team",
  recordingAt: "2024-03-04T15:00:00Z",
  createdAt: "2024-03-04T15:00:00Z",
  duration: 1800,
  path: `${id}.m4a`,
  ...fields,
});

const COMPLETED_SUMMARY = [
  "# Roadmap review",
  "SPEAKER_00 opened with the quarter's goals.",
  "## Decisions",
  "- Ship the recorder app in March",
  "- Hire two engineers",
].join("\n\n");

function completed(id, title) {
  return {
    recording: recording(id, title, { processingStatus: "completed" }),
    tags: [{ id: "t1", name: "Planning", color: "#7c3aed" }],
    summarizations: {
      "s-old": version("s-old", "2024-03-04T16:00:00Z", {
        processingStatus: "completed",
        summary: "An earlier summary of the roadmap review.",
      }),
      [`${id}-s1`]: version(`${id}-s1`, "2024-03-05T09:00:00Z", {
        processingStatus: "completed",
        v2: {
          summary: { markdown: COMPLETED_SUMMARY },
          actionItems: [{ title: "Draft the hiring plan" }],
        },
      }),
    },
    transcription: transcriptOf([
      ["SPEAKER_00", "Let's start with the quarter's goals."],
      ["SPEAKER_01", "The recorder app ships in March."],
    ]),
    metadata: {
      hasSummary: true,
      transcriptionStatus: "completed",
      summarizationStatus: "completed",
    },
    speakers,
    calendarEvent: null,
    recurringMeetingSeries: {
      previousMeetings: [
        {
          recordingId: "rp-earlier",
          meetingTitle: "Roadmap review",
          recordingTitle: "Roadmap review (February)",
          meetingStartTime: "2024-02-26T15:00:00Z",
          summary: "<b>Budget</b> agreed for Q2.",
          actionItems: "Send the budget\n\nBook the offsite",
        },
      ],
    },
  };
}

/** A recording whose transcript is still being written; `completed` is what it becomes. */
function processing(id) {
  const done = completed(id, "Customer call");
  return {
    before: {
      recording: recording(id, "Customer call", { processingStatus: "processing" }),
      tags: [],
      summarizations: {},
      transcription: { processingStatus: "processing" },
      metadata: { isProcessingTranscription: true, transcriptionStatus: "processing" },
      speakers: {},
    },
    after: {
      ...done,
      summarizations: {
        [`${id}-s1`]: version(`${id}-s1`, "2024-03-05T09:00:00Z", {
          processingStatus: "completed",
          v2: { summary: { markdown: "# Customer call\n\nThe customer renews for a year." } },
        }),
      },
      recurringMeetingSeries: { previousMeetings: [] },
    },
  };
}

/** Three hours of transcript (one segment every 5 s) and ten summary versions. */
function largeRecording(id) {
  const lines = [];
  for (let i = 0; i < (3 * HOUR_S) / 5; i += 1) {
    lines.push([
      i % 2 ? "SPEAKER_01" : "SPEAKER_00",
      `Segment ${i}: we talked about item ${i % 97} and its next steps in some detail.`,
    ]);
  }
  const summarizations = {};
  for (let v = 1; v <= 10; v += 1) {
    const sid = `${id}-v${v}`;
    const body = Array.from({ length: 40 }, (_, k) => `- Point ${k} of version ${v}`).join("\n");
    summarizations[sid] = version(sid, `2024-03-${String(v).padStart(2, "0")}T09:00:00Z`, {
      processingStatus: "completed",
      v2: { summary: { markdown: `# Version ${v}\n\n${body}` } },
    });
  }
  return {
    ...completed(id, "Three-hour workshop"),
    recording: recording(id, "Three-hour workshop", {
      duration: 3 * HOUR_S,
      processingStatus: "completed",
    }),
    summarizations,
    transcription: transcriptOf(lines),
  };
}

/** Raw text "" at position 1, and markup that must show as text: the transcript editor's fixture. */
export const EDITABLE_SEGMENTS = [
  ["SPEAKER_00", "Welcome everyone to the review."],
  ["SPEAKER_01", ""],
  ["SPEAKER_01", "The numbers look good this quarter."],
  ["SPEAKER_00", "Let us plan the next release together."],
  ["SPEAKER_01", '<img src="x" onerror="window.__transcriptXss = 1">'],
  ["SPEAKER_02", "Dana joins from the field office."],
];

function editableTranscript(id) {
  return {
    ...completed(id, "Transcript review"),
    transcription: transcriptOf(EDITABLE_SEGMENTS),
    // A library speaker heard in several recordings, so a rename may reach all of them.
    speakers: {
      ...speakers,
      "lib-speaker-dana": { label: "SPEAKER_02", speakerProfile: { name: "Dana" } },
    },
  };
}

/** Each entry: the details now and, for a processing one, what they become after some reads. */
export function seedRecordingDetails() {
  const slow = processing("rp-processing");
  return new Map([
    ["rp-completed", { details: completed("rp-completed", "Roadmap review") }],
    ["rp-offline", { details: completed("rp-offline", "Design critique") }],
    ["rp-processing", { details: slow.before, next: { afterReads: 3, details: slow.after } }],
    ["rp-large", { details: largeRecording("rp-large") }],
    ["rp-transcript", { details: editableTranscript("rp-transcript") }],
  ]);
}
