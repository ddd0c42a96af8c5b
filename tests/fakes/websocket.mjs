// The server side of RFC 6455, as much as the speech-to-text stand-in needs: the opening
// handshake with a chosen subprotocol, masked client frames (fragmented or not), text and
// binary messages, ping and close, and text messages and close frames sent back.
import { createHash } from "node:crypto";

const GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

/** Answers the upgrade; `protocol` is the subprotocol to echo, or null for none. */
export function acceptUpgrade(request, socket, protocol) {
  const key = request.headers["sec-websocket-key"];
  const accept = createHash("sha1").update(`${key}${GUID}`).digest("base64");
  const lines = [
    "HTTP/1.1 101 Switching Protocols",
    "Upgrade: websocket",
    "Connection: Upgrade",
    `Sec-WebSocket-Accept: ${accept}`,
  ];
  if (protocol) lines.push(`Sec-WebSocket-Protocol: ${protocol}`);
  socket.write(`${lines.join("\r\n")}\r\n\r\n`);
  return new Connection(socket);
}

export function refuseUpgrade(socket, status) {
  socket.end(`HTTP/1.1 ${status} Refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`);
}

function frame(opcode, payload) {
  const length = payload.length;
  let header;
  if (length < 126) {
    header = Buffer.from([0x80 | opcode, length]);
  } else if (length < 65536) {
    header = Buffer.alloc(4);
    header[0] = 0x80 | opcode;
    header[1] = 126;
    header.writeUInt16BE(length, 2);
  } else {
    header = Buffer.alloc(10);
    header[0] = 0x80 | opcode;
    header[1] = 127;
    header.writeBigUInt64BE(BigInt(length), 2);
  }
  return Buffer.concat([header, payload]);
}

export class Connection {
  constructor(socket) {
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    /** @type {Buffer[]} */
    this.fragments = [];
    this.fragmentOpcode = 0;
    this.closed = false;
    /** @type {{ text: Array<(text: string) => void>, binary: Array<(data: Buffer) => void>, close: Array<(code: number) => void> }} */
    this.handlers = { text: [], binary: [], close: [] };
    socket.on("data", (chunk) => {
      this.buffer = Buffer.concat([this.buffer, chunk]);
      this.parse();
    });
    socket.on("close", () => this.finish(1006));
    socket.on("error", () => this.finish(1006));
  }

  on(kind, handler) {
    this.handlers[kind].push(handler);
  }

  sendText(text) {
    if (!this.closed) this.socket.write(frame(0x1, Buffer.from(text, "utf8")));
  }

  /** Sends a close frame with `code` and ends the connection. */
  close(code) {
    if (this.closed) return;
    const payload = Buffer.alloc(2);
    payload.writeUInt16BE(code, 0);
    this.socket.end(frame(0x8, payload));
    this.finish(code);
  }

  /** Drops the TCP connection without a close frame: the client sees 1006. */
  drop() {
    this.socket.destroy();
    this.finish(1006);
  }

  finish(code) {
    if (this.closed) return;
    this.closed = true;
    for (const handler of this.handlers.close) handler(code);
  }

  parse() {
    for (;;) {
      if (this.buffer.length < 2) return;
      const first = this.buffer.readUInt8(0);
      const second = this.buffer.readUInt8(1);
      const fin = (first & 0x80) !== 0;
      const opcode = first & 0x0f;
      const masked = (second & 0x80) !== 0;
      let length = second & 0x7f;
      let offset = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        offset = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        offset = 10;
      }
      const maskAt = offset;
      if (masked) offset += 4;
      if (this.buffer.length < offset + length) return;
      const payload = Buffer.from(this.buffer.subarray(offset, offset + length));
      if (masked) {
        const mask = this.buffer.subarray(maskAt, maskAt + 4);
        for (let i = 0; i < payload.length; i++)
          payload.writeUInt8(payload.readUInt8(i) ^ mask.readUInt8(i % 4), i);
      }
      this.buffer = this.buffer.subarray(offset + length);
      this.message(fin, opcode, payload);
    }
  }

  message(fin, opcode, payload) {
    if (opcode === 0x8) {
      // The client's close: its code (1005 when it sent none) is answered with the same.
      const code = payload.length >= 2 ? payload.readUInt16BE(0) : 1005;
      if (!this.closed) {
        this.socket.end(frame(0x8, payload.subarray(0, 2)));
        this.finish(code);
      }
      return;
    }
    if (opcode === 0x9) {
      if (!this.closed) this.socket.write(frame(0xa, payload));
      return;
    }
    if (opcode === 0xa) return;
    if (opcode !== 0) this.fragmentOpcode = opcode;
    this.fragments.push(payload);
    if (!fin) return;
    const whole = Buffer.concat(this.fragments);
    this.fragments = [];
    if (this.fragmentOpcode === 0x1) {
      for (const handler of this.handlers.text) handler(whole.toString("utf8"));
    } else {
      for (const handler of this.handlers.binary) handler(whole);
    }
  }
}
