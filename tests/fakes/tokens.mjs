// Tokens shaped like the identity service's: unsigned JWTs whose payload the client SDK reads.
import { randomBytes } from "node:crypto";

const encode = (value) => Buffer.from(JSON.stringify(value)).toString("base64url");

export function decodeJwt(token) {
  const parts = typeof token === "string" ? token.split(".") : [];
  if (parts.length !== 3) return null;
  try {
    return JSON.parse(Buffer.from(parts[1] ?? "", "base64url").toString("utf8"));
  } catch {
    return null;
  }
}

export function unsignedJwt(payload) {
  return `${encode({ alg: "none", typ: "JWT" })}.${encode(payload)}.`;
}

export const randomId = (bytes = 12) => randomBytes(bytes).toString("hex");
