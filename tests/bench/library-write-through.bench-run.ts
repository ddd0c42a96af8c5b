import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, expect, it } from "vitest";
import { fetchRecordingsPage } from "../../frontend/features/library/api/fetch-recordings-page";
import { createWriteThroughFetcher } from "../../frontend/features/library/lib/write-through-fetcher";
import { NetworkRequester } from "../../frontend/shared/api/network-requester";
import {
  appendCachedRecordings,
  loadCachedRecordings,
  replaceCachedRecordings,
} from "../../frontend/shared/local-cache/local-cache";
import { installSqliteShell } from "../../frontend/testing/sqlite-shell";

// One 250-row page from a loopback server, fetched alone and fetched with its write-through
// into the recordings cache (the app's schema in SQLite behind the shell's SQL plugin).
const ROUNDS = 30;
const PAGE = JSON.stringify({
  data: Array.from({ length: 250 }, (_, i) => ({
    id: `rec-${i}`,
    title: `Weekly planning meeting ${i}`,
    description: null,
    recordingAt: new Date(Date.UTC(2025, 0, 1) - i * 3_600_000).toISOString(),
    createdAt: new Date(Date.UTC(2025, 0, 1) - i * 3_600_000).toISOString(),
    duration: 1800 + i,
    folder: null,
    gradientData: { vertices: [{ x: 0, y: 0 }], colors: [4294901760], themeName: "t", patternName: "p" },
    summarization: { summary: "Decisions, owners and dates from the meeting. ".repeat(8) },
    hasSummarization: true,
    tags: [{ id: "t1", name: "Work", color: "#112233" }],
    speakerCount: 3,
    calendarEventId: null,
  })),
  nextCursor: "c250",
});

let server: Server;
let requester: NetworkRequester;

beforeAll(async () => {
  server = createServer((_, response) => {
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(PAGE);
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  requester = new NetworkRequester({
    baseUrl: `http://127.0.0.1:${port}`,
    transport: (url, init) => fetch(url, init),
    identity: { hasUser: () => false, getIdToken: async () => "" },
    track: () => undefined,
  });
  installSqliteShell();
});

afterAll(() => server?.close());

async function median(run: () => Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < ROUNDS + 3; i++) {
    const start = performance.now();
    await run();
    if (i >= 3) times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)]!;
}

it("measures fetch plus write-through of a 250-row page beside the fetch alone", async () => {
  const fetchAlone = () => fetchRecordingsPage({ requester });
  const withCache = createWriteThroughFetcher({
    fetchPage: (cursor) => fetchRecordingsPage({ cursor, requester }),
    cache: {
      replace: (rows) => replaceCachedRecordings(rows, { replace: true }),
      append: appendCachedRecordings,
    },
  });
  const reference = await median(fetchAlone);
  const figure = await median(() => withCache(null));
  expect(await loadCachedRecordings()).toHaveLength(250);
  console.log(
    [
      "Recordings page of 250 rows, median of " + ROUNDS + ":",
      `  fetch alone                 ${reference.toFixed(1).padStart(7)} ms`,
      `  fetch plus write-through    ${figure.toFixed(1).padStart(7)} ms   (${(figure / reference).toFixed(1)} x the fetch alone)`,
    ].join("\n"),
  );
});
