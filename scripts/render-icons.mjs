// Renders config/icons/icon.svg into the app's icon files and the page's favicons, through
// Debian's Chromium: `node scripts/render-icons.mjs`. The outputs are committed; run it again
// after changing the SVG.
import { readFileSync, writeFileSync } from "node:fs";
import { chromium } from "playwright-core";
import { ICNS_TYPES, icnsOf } from "../tools/icns.js";

const root = new URL("..", import.meta.url);
const svg = readFileSync(new URL("config/icons/icon.svg", root), "utf8");

const PNGS = { "32x32.png": 32, "128x128.png": 128, "128x128@2x.png": 256 };
const ICO_SIZES = [16, 32, 48, 256];
const FAVICON_ICO_SIZES = [16, 32, 48];

// An ICO file may hold PNG images as they are: a header, one directory entry per image, then
// the images.
function icoOf(pngs) {
  const header = Buffer.alloc(6 + 16 * pngs.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(pngs.length, 4);
  let offset = header.length;
  pngs.forEach(({ size, data }, index) => {
    const entry = 6 + 16 * index;
    header.writeUInt8(size >= 256 ? 0 : size, entry);
    header.writeUInt8(size >= 256 ? 0 : size, entry + 1);
    header.writeUInt16LE(1, entry + 4);
    header.writeUInt16LE(32, entry + 6);
    header.writeUInt32LE(data.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += data.length;
  });
  return Buffer.concat([header, ...pngs.map(({ data }) => data)]);
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu"],
});
try {
  const page = await browser.newPage();
  await page.setContent("<!doctype html><body></body>");
  const render = (size, type) =>
    page.evaluate(
      async ({ svg, size, type }) => {
        // Runs in the page, where these are the browser's own.
        const { document, Image } = globalThis;
        const image = new Image();
        image.src = `data:image/svg+xml;base64,${btoa(svg)}`;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = size;
        canvas.height = size;
        canvas.getContext("2d").drawImage(image, 0, 0, size, size);
        return canvas.toDataURL(type).split(",")[1];
      },
      { svg, size, type },
    );
  const png = async (size) => ({
    size,
    data: Buffer.from(await render(size, "image/png"), "base64"),
  });

  for (const [name, size] of Object.entries(PNGS)) {
    writeFileSync(new URL(`config/icons/${name}`, root), (await png(size)).data);
  }
  writeFileSync(
    new URL("config/icons/icon.ico", root),
    icoOf(await Promise.all(ICO_SIZES.map(png))),
  );
  const icnsSizes = [...new Set(ICNS_TYPES.map(({ size }) => size))];
  writeFileSync(
    new URL("config/icons/icon.icns", root),
    icnsOf(new Map((await Promise.all(icnsSizes.map(png))).map(({ size, data }) => [size, data]))),
  );
  writeFileSync(
    new URL("frontend/public/favicon.ico", root),
    icoOf(await Promise.all(FAVICON_ICO_SIZES.map(png))),
  );
  writeFileSync(
    new URL("frontend/public/favicon.webp", root),
    Buffer.from(await render(64, "image/webp"), "base64"),
  );
} finally {
  await browser.close();
}
