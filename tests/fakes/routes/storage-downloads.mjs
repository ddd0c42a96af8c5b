// Object storage as presigned downloads reach it (uploads are object-storage.mjs): GET
// /storage/<key> answers a body made up on the fly, shaped by the query so tests can ask for
// the failures they need:
//   size=N        body length in bytes (default 1024); bytes repeat "murvel-audio-"
//   status=N      answer this status instead, with a short XML error body
//   stallAfter=N  send N bytes, then nothing more while the client waits
//   cutAfter=N    send N bytes of the announced length, then close the connection
// Any other parameter (a presigned signature) is ignored. The body streams in slices with
// back-pressure, so a gigabyte costs the stand-in no memory.
const PATTERN = Buffer.from("murvel-audio-");
const SLICE = 256 * 1024;

function slice(offset, length) {
  const bytes = Buffer.alloc(length);
  for (let i = 0; i < length; i += 1)
    bytes.writeUInt8(PATTERN.readUInt8((offset + i) % PATTERN.length), i);
  return bytes;
}

// One slice reused for every aligned offset keeps large bodies cheap to make.
const ALIGNED = slice(0, SLICE - (SLICE % PATTERN.length));

function numberParam(url, name) {
  const text = url.searchParams.get(name);
  if (text === null) return null;
  const value = Number(text);
  return Number.isSafeInteger(value) && value >= 0 ? value : null;
}

// Resolves once the slice reached the socket, so a cut that follows keeps what was sent.
function writeSlice(response, bytes) {
  return /** @type {Promise<void>} */ (
    new Promise((resolve) => response.write(bytes, () => resolve()))
  );
}

async function streamBody(request, response, size, stopAt) {
  let sent = 0;
  while (sent < Math.min(size, stopAt) && !request.socket.destroyed) {
    const limit = Math.min(size, stopAt) - sent;
    const chunk =
      sent % PATTERN.length === 0 && limit >= ALIGNED.length
        ? ALIGNED
        : slice(sent, Math.min(limit, SLICE));
    await writeSlice(response, chunk);
    sent += chunk.length;
  }
  return sent;
}

export default function storageDownloadRoutes() {
  return [
    {
      method: "GET",
      path: /^\/storage\/.+/,
      async handle({ request, response, url }) {
        const status = numberParam(url, "status");
        if (status !== null && (status < 200 || status > 299)) {
          response.writeHead(status, { "Content-Type": "application/xml" });
          response.end("<Error><Code>AccessDenied</Code></Error>");
          return;
        }
        const size = numberParam(url, "size") ?? 1024;
        const stallAfter = numberParam(url, "stallAfter");
        const cutAfter = numberParam(url, "cutAfter");
        response.writeHead(200, {
          "Content-Type": "audio/mp4",
          "Content-Length": String(size),
        });
        const stopAt = Math.min(stallAfter ?? Infinity, cutAfter ?? Infinity);
        await streamBody(request, response, size, stopAt);
        if (cutAfter !== null && cutAfter < size) {
          request.socket.destroy();
        } else if (stallAfter !== null && stallAfter < size) {
          // Holds the connection open; the client's own stall limit has to end it.
          await new Promise((resolve) => request.socket.once("close", resolve));
        } else {
          response.end();
        }
      },
    },
  ];
}
