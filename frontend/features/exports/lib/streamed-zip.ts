import { Zip, ZipDeflate, ZipPassThrough } from "fflate";
import { zipEntryName } from "./zip-entry-name";

/** Where the archive's bytes go, chunk by chunk, in order. */
export interface ZipSink {
  write(chunk: Uint8Array): Promise<void>;
}

/** A failure of the archive itself (a refused write, a body broken off): the archive is unusable. */
export class ArchiveFailure extends Error {
  constructor(cause: unknown) {
    super(cause instanceof Error ? cause.message : String(cause), { cause });
  }
}

/** The compression level of the archive's deflated files. */
export const ZIP_LEVEL = 6;

/**
 * A ZIP archive written as it is made: each file is deflated (or, when streamed, stored) as its
 * bytes arrive and the output goes straight to the sink, waited for after every input chunk, so
 * neither the files nor the archive are ever held whole.
 */
export class StreamedZip {
  private readonly zip: Zip;
  private written: Promise<void> = Promise.resolve();
  private failure: unknown = null;
  private ended = false;

  constructor(private readonly sink: ZipSink) {
    this.zip = new Zip((error, chunk) => {
      if (error) {
        this.failure ??= error;
        return;
      }
      this.written = this.written.then(() => this.sink.write(chunk));
      this.written.catch((reason: unknown) => {
        this.failure ??= reason;
      });
    });
  }

  private async settle(): Promise<void> {
    await this.written.catch(() => undefined);
    if (this.failure) throw new ArchiveFailure(this.failure);
  }

  async addFile(name: string, bytes: Uint8Array): Promise<void> {
    const file = new ZipDeflate(zipEntryName(name), { level: ZIP_LEVEL });
    this.zip.add(file);
    file.push(bytes, true);
    await this.settle();
  }

  /**
   * Adds a file whose bytes come from a stream, stored as they are: streamed files are media
   * (audio) that is compressed already, where deflating again costs most of the export's time
   * and saves next to nothing. The stream is read to its end or cancelled on failure.
   */
  async addStoredStream(name: string, stream: ReadableStream<Uint8Array>): Promise<void> {
    const file = new ZipPassThrough(zipEntryName(name));
    this.zip.add(file);
    const reader = stream.getReader();
    try {
      for (;;) {
        const { value, done } = await reader.read();
        if (done) break;
        file.push(value, false);
        await this.settle();
      }
      file.push(new Uint8Array(0), true);
      await this.settle();
    } catch (error) {
      void reader.cancel().catch(() => undefined);
      throw error instanceof ArchiveFailure ? error : new ArchiveFailure(error);
    }
  }

  async finish(): Promise<void> {
    if (this.ended) return;
    this.ended = true;
    this.zip.end();
    await this.settle();
  }
}

/** Collects the output in chunks of about `size` bytes, so each write is one sizeable call. */
export function bufferedSink(
  target: ZipSink,
  size = 1 << 20,
): ZipSink & { flush(): Promise<void> } {
  let parts: Uint8Array[] = [];
  let held = 0;
  const flush = async () => {
    if (held === 0) return;
    const joined = new Uint8Array(held);
    let at = 0;
    for (const part of parts) {
      joined.set(part, at);
      at += part.length;
    }
    parts = [];
    held = 0;
    await target.write(joined);
  };
  return {
    async write(chunk) {
      parts.push(chunk);
      held += chunk.length;
      if (held >= size) await flush();
    },
    flush,
  };
}
