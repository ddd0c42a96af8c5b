// Bytes cross the bridge as base64 text inside the JSON arguments and answers.

// The engine's own codec (Uint8Array.fromBase64 / toBase64, in WebKit since 2.48) is many
// times faster than building a binary string, which matters for archives and downloads
// of hundreds of megabytes; older engines take the portable path below.
interface NativeBase64 {
  fromBase64?: (text: string) => Uint8Array<ArrayBuffer>;
}
interface NativeBase64Bytes {
  toBase64?: () => string;
}

// String.fromCharCode takes its characters as arguments; a whole recording at once would
// overflow the call stack.
const CHUNK = 0x8000;

export function bytesToBase64(data: Uint8Array | ArrayBuffer): string {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
  const native = (bytes as NativeBase64Bytes).toBase64;
  if (native) return native.call(bytes);
  let text = "";
  for (let start = 0; start < bytes.length; start += CHUNK) {
    text += String.fromCharCode(...bytes.subarray(start, start + CHUNK));
  }
  return btoa(text);
}

export function base64ToBytes(text: string): Uint8Array<ArrayBuffer> {
  const native = (Uint8Array as NativeBase64).fromBase64;
  if (native) return native(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) {
    bytes[index] = binary.charCodeAt(index);
  }
  return bytes;
}
