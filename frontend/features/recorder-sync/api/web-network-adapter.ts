import type { NetworkAdapter } from "../lib/types";

export class WebNetworkAdapter implements NetworkAdapter {
  constructor(private readonly put: typeof fetch = (...args) => window.fetch(...args)) {}

  async uploadFile(url: string, bytes: Uint8Array, contentType: string): Promise<void> {
    const response = await this.put(url, {
      method: "PUT",
      headers: { "Content-Type": contentType },
      body: bytes as BodyInit,
    });
    if (!response.ok) throw new Error(`Upload failed: ${response.status} ${response.statusText}`);
  }
}
