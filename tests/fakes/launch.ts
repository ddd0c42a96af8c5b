// Starting the stand-ins from a test: one process per test file, on the port asked for.
import { spawn, type ChildProcess } from "node:child_process";
import { resolve } from "node:path";

export interface Fakes {
  origin: string;
  output(): string;
  /** Queues answers for a route ("GET /api/v1/…"): {status, body} or {drop: true}. */
  script(route: string, answers: unknown[]): Promise<void>;
  /** How many requests wait on a scripted {hold: true}. */
  held(): Promise<number>;
  /** Lets every request held by a scripted {hold: true} go on. */
  release(): Promise<void>;
  requests(): Promise<
    Array<{ method: string; path: string; authorization: string | null; body?: unknown }>
  >;
  code(email: string): Promise<string>;
  customToken(email: string): Promise<{ token: string; uid: string }>;
  /** The analytics events received so far, oldest first. */
  analyticsEvents(): Promise<AnalyticsEvent[]>;
  /** Publishes a build on the release host (see routes/releases.mjs). */
  publishRelease(release: Release): Promise<void>;
  /** Queues behaviours of the object storage's next PUTs (see routes/object-storage.mjs). */
  scriptStorage(answers: StorageBehaviour[]): Promise<void>;
  /** Every PUT the object storage received, oldest first. */
  storageUploads(): Promise<StorageUpload[]>;
  /** The recordings created on the backend. */
  recordings(): Promise<Array<{ id: string; userId: string; cloudUrl: string }>>;
  /** Every request the canary route logged: a payload that got past the sanitiser. */
  canaryHits(): Promise<Array<{ path: string; referer: string | null }>>;
  /** Scripts the next speech-to-text connection (see routes/speech.mjs). */
  speechScript(script: SpeechScript): Promise<void>;
  speechConnections(): Promise<SpeechConnection[]>;
  speechSend(connection: number, message: unknown): Promise<void>;
  speechClose(connection: number, code: number): Promise<void>;
  /** The recorder sync's closing reports and the device paths the backend has, per account. */
  deviceSync(): Promise<DeviceSyncState>;
  /** Fills the recordings library (see library-state.mjs). */
  seedLibrary(options: LibrarySeed): Promise<void>;
  /** The library as the stand-ins hold it now. */
  library(): Promise<LibraryState>;
  /** Gives every account this organisation until the next reset (see routes/organization.mjs). */
  setOrganization(organization: StandInOrganization): Promise<void>;
  reset(): Promise<void>;
  stop(): Promise<void>;
}

export interface LibrarySeed {
  count?: number;
  days?: number;
  tags?: number;
  members?: number;
  events?: number;
  seed?: number;
  /** A label only the recordings from index `from` on carry. */
  lateTag?: { name: string; from: number };
  /** A wait before each answer of the list routes, so paging shows. */
  listDelayMs?: number;
}

export interface StandInOrganization {
  organization: { id: string; name: string; role: string } | null;
  members?: Array<Record<string, unknown>>;
  invites?: Array<Record<string, unknown>>;
}

export interface LibraryState {
  recordings: Array<{
    id: string;
    title: string;
    recordingAt: string;
    tags: Array<{ id: string; name: string; color?: string }>;
  }>;
  tags: Array<{ id: string; name: string; color?: string }>;
  members: Array<{ userId: string; displayName: string | null; email: string }>;
}

export type StorageBehaviour =
  | { status: number; body?: string }
  | { stallAt: number }
  | { cutAt: number }
  | { hold: true }
  | { delayMs: number };

export interface StorageUpload {
  key: string;
  contentType: string | null;
  contentLength: number;
  bytes: number;
  /** Of the whole body, once it arrived; null while it has not. */
  sha256: string | null;
  complete: boolean;
  signed: boolean;
}

export interface SpeechScript {
  reject?: number;
  steps?: Array<{
    afterFrames?: number;
    send?: unknown;
    raw?: string;
    close?: number;
    drop?: boolean;
  }>;
}

export interface SpeechConnection {
  id: number;
  query: Record<string, string>;
  queryText: string;
  protocols: string[];
  /** Each binary message: its length and first eight bytes in hex. */
  frames: Array<{ length: number; head: string }>;
  bytes: number;
  texts: string[];
  closeCode: number | null;
  refused: number | null;
}

export interface DeviceSyncState {
  completed: Array<{
    uid: string;
    uploadedFiles: Array<{ devicePath: string; recordingId: string; s3Key: string }>;
    failedFiles: Array<{ devicePath: string; error: string }>;
  }>;
  synced: Record<string, string[]>;
}

export interface AnalyticsEvent {
  event: string;
  distinct_id: string | null;
  properties: Record<string, unknown>;
}

export interface Release {
  version: string;
  notes?: string;
  /** Absolute path of the build to serve. */
  file: string;
  /** The updater's signature text, base64 as in a release manifest. */
  signature: string;
  /** Pause after each MiB sent, to make the download last. */
  sliceDelayMs?: number;
}

export async function startFakes(port = 0): Promise<Fakes> {
  const child: ChildProcess = spawn(
    process.execPath,
    [resolve("tests/fakes/server.mjs"), "--port", String(port)],
    { stdio: ["ignore", "pipe", "pipe"] },
  );
  let output = "";
  const origin = await new Promise<string>((done, fail) => {
    child.stdout?.on("data", (chunk: Buffer) => {
      output += chunk.toString();
      const match = /listening on (\S+)/.exec(output);
      if (match?.[1]) done(match[1]);
    });
    child.stderr?.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.on("exit", (code) => fail(new Error(`stand-ins exited with ${code}: ${output}`)));
  });
  const call = async (method: string, path: string, body?: unknown) => {
    const response = await fetch(`${origin}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${path}: ${response.status}`);
    return response.json() as Promise<Record<string, unknown>>;
  };
  return {
    origin,
    output: () => output,
    script: async (route, answers) => void (await call("POST", "/__script", { route, answers })),
    held: async () => Number((await call("GET", "/__script/held")).held),
    release: async () => void (await call("POST", "/__script/release")),
    requests: async () => (await call("GET", "/__requests")) as never,
    code: async (email) =>
      String((await call("GET", `/__code?email=${encodeURIComponent(email)}`)).code),
    customToken: async (email) => (await call("POST", "/__custom-token", { email })) as never,
    analyticsEvents: async () => (await call("GET", "/__analytics/events")) as never,
    publishRelease: async (release) => void (await call("POST", "/__release", release)),
    scriptStorage: async (answers) => void (await call("POST", "/__storage/script", { answers })),
    storageUploads: async () => (await call("GET", "/__storage/uploads")) as never,
    recordings: async () => (await call("GET", "/__recordings")) as never,
    canaryHits: async () => (await call("GET", "/__canary")) as never,
    speechScript: async (script) => void (await call("POST", "/__speech/script", script)),
    speechConnections: async () => (await call("GET", "/__speech/connections")) as never,
    speechSend: async (connection, message) =>
      void (await call("POST", "/__speech/send", { connection, message })),
    speechClose: async (connection, code) =>
      void (await call("POST", "/__speech/close", { connection, code })),
    deviceSync: async () => (await call("GET", "/__device-sync")) as never,
    seedLibrary: async (options) => void (await call("POST", "/__library", options)),
    library: async () => (await call("GET", "/__library")) as never,
    setOrganization: async (organization) =>
      void (await call("PUT", "/__organization", organization)),
    reset: async () => void (await call("POST", "/__reset")),
    stop: () =>
      new Promise((done) => {
        if (child.exitCode !== null) return done();
        child.removeAllListeners("exit");
        child.on("exit", () => done());
        child.kill("SIGTERM");
      }),
  };
}
