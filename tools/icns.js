// The macOS icon container: "icns", its length, then one element per image (a four-letter
// type naming the pixel size and density, the element's length, the PNG itself). All numbers
// are big-endian and every length counts its own eight-byte header.

/** The PNG element types by the image's pixel size; a size at two types serves both densities. */
export const ICNS_TYPES = [
  { type: "icp4", size: 16 },
  { type: "icp5", size: 32 },
  { type: "ic11", size: 32 },
  { type: "ic12", size: 64 },
  { type: "ic07", size: 128 },
  { type: "ic13", size: 256 },
  { type: "ic08", size: 256 },
  { type: "ic14", size: 512 },
  { type: "ic09", size: 512 },
  { type: "ic10", size: 1024 },
];

/** Packs PNG images, given by pixel size, into an .icns file; every size of ICNS_TYPES is needed. */
export function icnsOf(pngBySize) {
  const elements = ICNS_TYPES.map(({ type, size }) => {
    const png = pngBySize.get(size);
    if (!png) throw new Error(`no ${size}x${size} image for the icns element ${type}`);
    const header = Buffer.alloc(8);
    header.write(type, 0, "latin1");
    header.writeUInt32BE(8 + png.length, 4);
    return Buffer.concat([header, png]);
  });
  const header = Buffer.alloc(8);
  header.write("icns", 0, "latin1");
  header.writeUInt32BE(8 + elements.reduce((sum, element) => sum + element.length, 0), 4);
  return Buffer.concat([header, ...elements]);
}
