/**
 * The level a meter shows for a chunk of little-endian 16-bit PCM: the root mean square of
 * the samples scaled to -1 ... 1, times 3, at most 1. An odd last byte is ignored.
 */
export function audioLevel(data: Uint8Array): number {
  const count = Math.floor(data.length / 2);
  if (count === 0) return 0;
  const view = new DataView(data.buffer, data.byteOffset, count * 2);
  let sum = 0;
  for (let i = 0; i < count; i++) {
    const sample = view.getInt16(i * 2, true) / 32768;
    sum += sample * sample;
  }
  return Math.min(1, Math.max(0, Math.sqrt(sum / count) * 3));
}
