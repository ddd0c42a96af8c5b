import { createHash, randomBytes } from "node:crypto";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, Profile, waitFor } from "./harness/app";
import { signInWithGoogle } from "./harness/sign-in";
import { type Session, WebKitDriver } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";
const IDENTIFIER = "com.darnwick.murvel-desktop-app";
const MiB = 1024 * 1024;

// A recording on its way to the server when the app is killed: after a restart it reaches the
// storage whole, once, and the backend is asked to create it once.
describe("uploads across a killed app", () => {
  let fakes: Fakes;
  let profile: Profile;
  let driver: WebKitDriver | undefined;
  let page: Session;
  let uid = "";

  const hash = () => page.execute<string>("return window.location.hash");
  const audioPath = (id: string) =>
    join(profile.root, "data", IDENTIFIER, "local_recordings", `${id}.wav`);

  async function sql(query: string, values: unknown[] = [], command = "select") {
    const answer = await page.invoke(`plugin:sql|${command}`, { db: DB, query, values });
    if (!answer.ok) throw new Error(`${query}: ${String(answer.error)}`);
    return answer.value as Record<string, unknown>[];
  }

  async function start(): Promise<void> {
    driver?.stop();
    driver = await WebKitDriver.start(profile.env({ MURVEL_API_BASE_URL: fakes.origin }));
    page = await driver.newSession(binary);
    await waitFor(
      () =>
        page.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the page",
    );
    // The login route shows while a kept session is still being restored; only its button
    // says that nobody is signed in.
    const where = await waitFor(async () => {
      if (["#/onboarding", "#/app"].includes(await hash())) return "signed in";
      const button = await page.execute<boolean>(
        `return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Continue with Google")`,
      );
      return button ? "signed out" : "";
    }, "the session");
    if (where === "signed out") uid = await signInWithGoogle(page, profile, fakes);
  }

  async function kill(): Promise<void> {
    const pid = await waitFor(() => findAppPid(profile), "the app's process");
    process.kill(pid, "SIGKILL");
    await waitFor(() => !isRunning(pid), "the killed app to go away");
  }

  // What a finished recording leaves behind: its audio, its row and its job.
  async function keepRecording(id: string, bytes: number): Promise<string> {
    const audio = randomBytes(bytes);
    mkdirSync(join(profile.root, "data", IDENTIFIER, "local_recordings"), { recursive: true });
    writeFileSync(audioPath(id), audio);
    const payload = {
      userId: uid,
      recordingId: id,
      localAudioPath: audioPath(id),
      mimeType: "audio/wav",
      size: bytes,
      duration: 90_000,
      title: `Recording ${id}`,
      gradientData: null,
    };
    await sql(
      `INSERT INTO local_recordings (id, title, created_at, duration, size, local_audio_path, mime_type, user_id)
       VALUES ($1, $2, $3, 90000, $4, $5, 'audio/wav', $6)`,
      [id, payload.title, new Date().toISOString(), bytes, audioPath(id), uid],
      "execute",
    );
    await sql(
      `INSERT INTO upload_queue (id, type, recording_id, status, next_attempt_at, payload_json)
       VALUES ($1, 'upload_audio', $2, 'pending', 0, $3)`,
      [`job-${id}`, id, JSON.stringify(payload)],
      "execute",
    );
    // The worker also wakes for this when the connection returns.
    await page.execute(`window.dispatchEvent(new Event("online"))`);
    return createHash("sha256").update(audio).digest("hex");
  }

  const uploadsOf = async (id: string) =>
    (await fakes.storageUploads()).filter((upload) => upload.key === `${uid}/recordings/${id}.wav`);
  const createRequests = async (id: string) =>
    (
      (await fakes.requests()) as Array<{
        method: string;
        path: string;
        body?: { recording_id?: string };
      }>
    ).filter(
      (request) =>
        request.method === "POST" &&
        request.path === "/api/v1/recordings" &&
        request.body?.recording_id === id,
    );
  const rowsOf = async (id: string) => [
    ...(await sql("SELECT id FROM local_recordings WHERE id = $1", [id])),
    ...(await sql("SELECT id FROM upload_queue WHERE recording_id = $1", [id])),
  ];

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    profile = new Profile();
    await start();
  });

  afterAll(async () => {
    await page?.close().catch(() => undefined);
    driver?.stop();
    profile?.remove();
    await fakes?.stop();
  });

  it("sends the whole file once after a kill while the upload stalled at half", async () => {
    await fakes.scriptStorage([{ stallAt: 0.5 }]);
    const sha = await keepRecording("stalled", 24 * MiB);
    await waitFor(
      async () => (await uploadsOf("stalled")).some((u) => !u.complete && u.bytes >= 12 * MiB),
      "the upload to stall at half",
    );
    expect(await sql("SELECT status FROM upload_queue WHERE recording_id = 'stalled'")).toEqual([
      { status: "processing" },
    ]);

    await kill();
    await start();

    await waitFor(async () => (await rowsOf("stalled")).length === 0, "the rows to go", 30_000);
    const complete = (await uploadsOf("stalled")).filter((u) => u.complete);
    expect(complete.map((u) => [u.sha256, u.contentType, u.contentLength, u.signed])).toEqual([
      [sha, "audio/wav", 24 * MiB, true],
    ]);
    expect(await createRequests("stalled")).toHaveLength(1);
    expect(existsSync(audioPath("stalled"))).toBe(true);
  });

  it("creates nothing twice after a kill between the finished upload and the rows' removal", async () => {
    await fakes.scriptStorage([{ hold: true }]);
    const sha = await keepRecording("held", 2 * MiB);
    await waitFor(
      async () => (await uploadsOf("held")).some((u) => u.complete),
      "the whole body to arrive",
    );

    await kill();
    await start();

    await waitFor(async () => (await rowsOf("held")).length === 0, "the rows to go", 30_000);
    expect(await createRequests("held")).toHaveLength(1);
    expect((await fakes.recordings()).filter((r) => r.id === "held")).toHaveLength(1);
    const complete = (await uploadsOf("held")).filter((u) => u.complete);
    expect(complete.length).toBeGreaterThanOrEqual(1);
    expect(new Set(complete.map((u) => u.sha256))).toEqual(new Set([sha]));
    expect(existsSync(audioPath("held"))).toBe(true);
  });
});
