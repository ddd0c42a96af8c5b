// Server-sent event bodies, played step by step: each step's bytes are written and flushed at
// once, after its delay, so the client sees exactly the cuts a script asks for.
// A script: {steps: [{text | base64 | event, delayMs}], end: "end" | "hang" | "drop"}; a
// step's `event` is a payload written as one "data:" event.

const wait = (ms) => new Promise((done) => setTimeout(done, ms));

export function stepBytes(step) {
  if (step.base64 !== undefined) return Buffer.from(step.base64, "base64");
  if (step.event !== undefined) return Buffer.from(`data: ${JSON.stringify(step.event)}\n\n`);
  return Buffer.from(step.text ?? "", "utf8");
}

/**
 * Plays `script` on `response`; `onClose` hears whether the client closed the connection
 * before the script had ended.
 */
/** @param {(closed: { early: boolean }) => void} [onClose] */
export async function playSse(script, request, response, onClose = () => {}) {
  let finished = false;
  let closed = false;
  response.on("close", () => {
    closed = true;
    onClose({ early: !finished });
  });
  request.socket.setNoDelay(true);
  response.writeHead(200, {
    "Content-Type": "text/event-stream",
    "Cache-Control": "no-cache",
    Connection: "keep-alive",
  });
  response.flushHeaders();
  for (const step of script.steps ?? []) {
    if (step.delayMs) await wait(step.delayMs);
    if (closed) return;
    // Each step reaches the socket before the next begins (and before a drop).
    await new Promise((written) => response.write(stepBytes(step), written));
  }
  const end = script.end ?? "end";
  if (end === "drop") {
    finished = true;
    request.socket.destroy();
  } else if (end === "end") {
    finished = true;
    response.end();
  }
  // "hang": the body stays open until the client goes away.
}
