// A minisign key made for one test run, to sign the builds the release stand-in serves. The
// public key and signatures are written the way the app's configuration and release manifests
// carry them: base64 of the whole minisign text.
import { createHash, generateKeyPairSync, randomBytes, sign, type KeyObject } from "node:crypto";
import { readFileSync } from "node:fs";

const base64 = (bytes: Uint8Array | string) => Buffer.from(bytes).toString("base64");

export class ReleaseSigningKey {
  private readonly keyId = randomBytes(8);
  private readonly privateKey: KeyObject;
  private readonly publicKey: Buffer;

  constructor() {
    const pair = generateKeyPairSync("ed25519");
    this.privateKey = pair.privateKey;
    const jwk = pair.publicKey.export({ format: "jwk" });
    this.publicKey = Buffer.from(String(jwk.x), "base64url");
  }

  /** The value of the update public key setting. */
  publicKeySetting(): string {
    const line = Buffer.concat([Buffer.from("Ed"), this.keyId, this.publicKey]);
    return base64(`untrusted comment: minisign public key\n${base64(line)}\n`);
  }

  /** A prehashed ("ED") signature of the file, with its trusted comment signed too. */
  signFile(path: string, trustedComment = `file:${path}`): string {
    const digest = createHash("blake2b512").update(readFileSync(path)).digest();
    const signature = sign(null, digest, this.privateKey);
    const line = Buffer.concat([Buffer.from("ED"), this.keyId, signature]);
    const global = sign(
      null,
      Buffer.concat([signature, Buffer.from(trustedComment)]),
      this.privateKey,
    );
    return base64(
      "untrusted comment: signature from minisign secret key\n" +
        `${base64(line)}\ntrusted comment: ${trustedComment}\n${base64(global)}\n`,
    );
  }
}
