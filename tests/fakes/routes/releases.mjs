// The release host the updater asks: a manifest per target and architecture, and the builds
// it names. Nothing is published until a test posts one to "/__release"; until then every
// manifest answers 204 (no update). The download is sent in slices with a pause between them,
// so a test can watch the progress.
import { createReadStream, statSync } from "node:fs";
import { basename } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { sendJson } from "../http.mjs";

export const RELEASES_PREFIX = "/releases";
const SLICE_BYTES = 1024 * 1024;

export default function releaseRoutes(state, { origin }) {
  let release = null; // {version, notes, file, signature, platform, sliceDelayMs}

  return [
    {
      // Body: {version, notes?, file (absolute path of the build), signature (the updater's
      // base64 signature text), platform? ("linux-x86_64"), sliceDelayMs? (pause per MiB)}.
      method: "POST",
      path: "/__release",
      handle({ response, body }) {
        const { version, file, signature } = body ?? {};
        if (
          typeof version !== "string" ||
          typeof file !== "string" ||
          typeof signature !== "string"
        ) {
          return sendJson(response, 400, { error: "expected {version, file, signature}" });
        }
        try {
          statSync(file);
        } catch {
          return sendJson(response, 400, { error: `no build at ${file}` });
        }
        release = {
          version,
          notes: typeof body.notes === "string" ? body.notes : "",
          file,
          signature,
          platform: typeof body.platform === "string" ? body.platform : "linux-x86_64",
          sliceDelayMs: Number.isFinite(body.sliceDelayMs) ? body.sliceDelayMs : 0,
        };
        sendJson(response, 200, {
          manifest: `${origin()}${RELEASES_PREFIX}/latest-{{target}}-{{arch}}.json`,
        });
      },
    },
    {
      method: "GET",
      path: new RegExp(`^${RELEASES_PREFIX}/latest-[a-z0-9_]+-[a-z0-9_]+\\.json$`),
      handle({ response }) {
        if (!release) return sendJson(response, 204);
        sendJson(response, 200, {
          version: release.version,
          notes: release.notes,
          pub_date: new Date().toISOString(),
          platforms: {
            [release.platform]: {
              url: `${origin()}${RELEASES_PREFIX}/download/${encodeURIComponent(basename(release.file))}`,
              signature: release.signature,
            },
          },
        });
      },
    },
    {
      method: "GET",
      path: new RegExp(`^${RELEASES_PREFIX}/download/[^/]+$`),
      async handle({ response, url }) {
        const name = decodeURIComponent(url.pathname.slice(`${RELEASES_PREFIX}/download/`.length));
        if (!release || name !== basename(release.file)) {
          return sendJson(response, 404, { error: `no build ${name}` });
        }
        const { size } = statSync(release.file);
        response.writeHead(200, {
          "Content-Type": "application/octet-stream",
          "Content-Length": String(size),
        });
        for await (const slice of createReadStream(release.file, { highWaterMark: SLICE_BYTES })) {
          if (!response.write(slice)) await new Promise((done) => response.once("drain", done));
          if (release.sliceDelayMs > 0) await sleep(release.sliceDelayMs);
        }
        response.end();
      },
    },
  ];
}
