// The recordings library the stand-ins serve: seeded recordings, labels, organisation members
// and calendar events, kept beside the shared state and emptied with it.

/** The library of `state`, made on first use. */
export function libraryOf(state) {
  if (!state.library) {
    state.library = emptyLibrary();
    state.resetHooks?.push(() => (state.library = emptyLibrary()));
  }
  return state.library;
}

function emptyLibrary() {
  return {
    /** Newest first; each `tagIds` names labels of `tags`. */
    recordings: [],
    tags: new Map(), // id → { id, name, color }
    members: [],
    events: [],
    nextTag: 1,
    /** Each list request waits this long first, so paging shows. */
    listDelayMs: 0,
  };
}

const WORDS = [
  "Planning",
  "Standup",
  "Review",
  "Design",
  "Budget",
  "Hiring",
  "Roadmap",
  "Retro",
  "Customer",
  "Launch",
  "Sync",
  "Interview",
  "Demo",
  "Kickoff",
  "Strategy",
  "Support",
];

// A small fixed generator, so one seed always gives one library.
function random(seed) {
  let value = seed >>> 0 || 1;
  return () => {
    value = (Math.imul(value ^ (value >>> 15), 0x2c1b3c6d) + 0x6d2b79f5) >>> 0;
    return value / 4294967296;
  };
}

/**
 * Fills the library: `count` recordings spread over the last `days` days, newest first, with
 * up to two of `tags` labels each and, in an organisation, one of `members` as recorder;
 * `events` calendar events around the newest recordings, alternately in camel and snake case;
 * `lateTag` ({name, from}) a label only the recordings from index `from` on carry, and
 * `listDelayMs` a wait before each answer of the list routes.
 */
export function seedLibrary(state, options = {}) {
  const { count = 300, days = 30, tags = 5, members = 3, events = 0, seed = 7 } = options;
  const library = libraryOf(state);
  library.listDelayMs = Math.max(0, Number(options.listDelayMs ?? 0) || 0);
  const next = random(seed);
  library.tags.clear();
  for (let i = 1; i <= tags; i++) {
    const id = `tag-${i}`;
    library.tags.set(id, {
      id,
      name: `${WORDS[i % WORDS.length]} ${i}`,
      color: `#${(i * 0x35a7c1).toString(16).slice(-6).padStart(6, "0")}`,
    });
  }
  library.nextTag = tags + 1;
  library.members = Array.from({ length: members }, (_, i) => ({
    userId: `member-${i + 1}`,
    displayName: i % 2 === 0 ? `Member ${i + 1}` : null,
    email: `member${i + 1}@example.com`,
    profileImageUrl: null,
  }));
  const now = Date.now();
  const span = Math.max(1, days) * 86_400_000;
  library.recordings = Array.from({ length: count }, (_, i) => {
    const at = new Date(now - Math.floor((i / Math.max(1, count)) * span) - 60_000).toISOString();
    const word = WORDS[Math.floor(next() * WORDS.length)] ?? "Meeting";
    const tagIds = [...library.tags.keys()].filter(() => next() < 0.25).slice(0, 2);
    const member = library.members.length ? library.members[i % library.members.length] : null;
    return {
      id: `rec-${String(i + 1).padStart(5, "0")}`,
      title: `${word} meeting ${i + 1}`,
      description: null,
      recordingAt: at,
      createdAt: at,
      duration: 60 + Math.floor(next() * 3600),
      folder: null,
      gradientData: null,
      summarization: { summary: `Notes on ${word.toLowerCase()} number ${i + 1}.` },
      hasSummarization: true,
      speakerCount: 1 + Math.floor(next() * 4),
      calendarEventId: null,
      tagIds,
      recordedBy: member,
    };
  });
  const late = options.lateTag;
  if (late && typeof late.name === "string") {
    const id = "tag-late";
    library.tags.set(id, { id, name: late.name, color: "#f59e0b" });
    library.recordings.slice(Number(late.from) || 0).forEach((recording) => {
      recording.tagIds = [id, ...recording.tagIds].slice(0, 2);
    });
  }
  library.events = library.recordings.slice(0, events).map((recording, i) => {
    const start = recording.recordingAt;
    const end = new Date(Date.parse(start) + 30 * 60_000).toISOString();
    const id = `event-${i + 1}`;
    return i % 2 === 0
      ? {
          id,
          summary: `Event ${i + 1}`,
          startTime: start,
          endTime: end,
          meetingLink: "https://meet.example.com/a",
          calendarId: "primary",
          provider: "google",
          isCallEvent: true,
        }
      : {
          id,
          title: `Event ${i + 1}`,
          start_time: start,
          end_time: end,
          meeting_link: "https://meet.example.com/b",
          calendarId: "primary",
          provider: "outlook",
        };
  });
  return {
    count: library.recordings.length,
    tags: [...library.tags.values()],
    members: library.members,
    events: library.events.length,
  };
}

/** A recording as the list routes send it: labels as records, no internal fields. */
export function listItem(library, recording, { withRecorder = false } = {}) {
  const { tagIds, recordedBy, ...fields } = recording;
  const item = {
    ...fields,
    tags: tagIds.map((id) => library.tags.get(id)).filter(Boolean),
  };
  if (withRecorder) item.recordedBy = recordedBy ?? null;
  return item;
}
