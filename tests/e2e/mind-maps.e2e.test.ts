import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInWithGoogle } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);

// The ratio the capture may use: 4, held to 64 million pixels and 16,384 px per edge.
const cappedRatio = (width: number, height: number) =>
  Math.min(4, Math.sqrt(64e6 / (width * height)), 16384 / Math.max(width, height));

// One app start for every check: each map is its own visit of the test page, and the only
// thing kept between them is the downloads folder, which only the download check reads.
describe("mind maps in the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;
  let downloads: string;

  const clickButton = (label: string) =>
    page.execute<boolean>(
      `const button = [...document.querySelectorAll("button")].find(
         (b) => b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
       if (!button || button.disabled) return false;
       button.click();
       return true;`,
      label,
    );
  const press = async (label: string) => {
    await waitFor(() => clickButton(label), `the button "${label}"`);
  };
  const drawnNodes = () =>
    page.execute<string[]>(
      "return [...document.querySelectorAll('[data-node-id]')].map((n) => n.textContent)",
    );
  const fullScreen = () =>
    page.execute<boolean>(
      "return !!document.querySelector('[role=dialog][aria-label=\"Mind map\"]')",
    );

  // Through a page without the panel, so each visit starts from the panel's first state.
  async function show(recording: string, firstNode: string) {
    await page.execute(`window.location.hash = "#/nowhere";`);
    await waitFor(
      () =>
        page.execute<boolean>("return !document.querySelector('[data-testid=mind-map-test-page]')"),
      "the panel to go",
    );
    await page.execute(
      `window.location.hash = arguments[0];`,
      `#/test/mind-map?recording=${recording}`,
    );
    await waitFor(
      async () => (await drawnNodes()).includes(firstNode) && !(await fullScreen()),
      `the map of ${recording}`,
    );
  }

  async function pick(label: string, firstNode: string) {
    await press("Select mind map type");
    await waitFor(
      () =>
        page.execute<boolean>(
          `const button = [...document.querySelectorAll("[aria-label='Choose mind map template'] button")]
             .find((b) => b.textContent.includes(arguments[0]));
           button?.click();
           return !!button;`,
          label,
        ),
      `the template "${label}"`,
    );
    await waitFor(async () => (await drawnNodes()).includes(firstNode), `the ${label}`);
  }

  // The map has been fitted and painted once the viewer's transition is over.
  const settle = () => page.evaluate("await new Promise((done) => setTimeout(done, 700));");

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    page = app.page;
    downloads = join(app.profile.root, "Downloads");
    await signInWithGoogle(page, app.profile, fakes);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("shows the flow, cluster and speaker maps embedded and full screen", async () => {
    await show("rec-mind-maps", "Weekly sync");
    const maps: Array<[string, string, string]> = [
      ["flow", "Flow map", "Weekly sync"],
      ["cluster", "Cluster map", "Hiring"],
      ["speaker", "Speaker map", "Opened the meeting"],
    ];
    for (const [kind, label, firstNode] of maps) {
      await press("EXPAND MIND MAP");
      await waitFor(fullScreen, "full screen");
      await pick(label, firstNode);
      await settle();
      saveScreenshot(`mind-map-${kind}-full-screen`, await page.screenshot());
      await press("Exit Full Screen");
      await waitFor(async () => !(await fullScreen()), "the embedded panel");
      await waitFor(async () => (await drawnNodes()).includes(firstNode), `the embedded ${kind}`);
      await settle();
      saveScreenshot(`mind-map-${kind}-embedded`, await page.screenshot());
    }
    expect(await drawnNodes()).toEqual(
      expect.arrayContaining(["Opened the meeting", "Owns the budget", "Raised the vendor risk"]),
    );
  });

  it("lands all four downloads in the downloads folder", async () => {
    await show("rec-mind-maps", "Weekly sync");
    await press("EXPAND MIND MAP");
    await pick("Flow map", "Weekly sync");
    const base = join(downloads, "weekly-sync-4-flow-map");
    for (const [label, extension] of [
      ["Download OPML", "opml"],
      ["Download SVG", "svg"],
      ["Download PNG", "png"],
      ["Download PDF", "pdf"],
    ] as const) {
      await press("Download mind map");
      await press(label);
      // The file arrives under its name once its part file is complete.
      await waitFor(() => existsSync(`${base}.${extension}`), `the ${extension} download`, 150_000);
    }
    await waitFor(
      () => readdirSync(downloads).every((name) => !name.endsWith(".part")),
      "the part files to go",
    );
    expect(readdirSync(downloads).sort()).toEqual(
      ["opml", "pdf", "png", "svg"].map((extension) => `weekly-sync-4-flow-map.${extension}`),
    );

    // The flow stand-in needs a canvas of 1550 × 5000 px; the capture holds to the cap.
    const ratio = cappedRatio(1550, 5000);
    const [width, height, deviation] = execFileSync(
      "/usr/bin/identify",
      ["-format", "%w %h %[fx:standard_deviation]", `${base}.png`],
      { encoding: "utf8" },
    )
      .trim()
      .split(" ")
      .map(Number);
    expect([width, height]).toEqual([Math.floor(1550 * ratio), Math.floor(5000 * ratio)]);
    expect(deviation).toBeGreaterThan(0.01);

    // One page: the picture scaled to a longest edge of 5400 px, in points.
    const info = execFileSync("pdfinfo", [`${base}.pdf`], { encoding: "utf8" });
    expect(info).toMatch(/Pages:\s+1\n/);
    const [, pageWidth = "", pageHeight = ""] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info)!;
    expect(Number(pageHeight)).toBeCloseTo(5400 * 0.75, 1);
    expect(Number(pageWidth)).toBeCloseTo(Math.round((width! * 5400) / height!) * 0.75, 1);

    for (const extension of ["opml", "svg"]) {
      execFileSync("xmllint", ["--noout", `${base}.${extension}`]);
    }
    expect(readFileSync(`${base}.opml`, "utf8")).toContain('text="Ship the recorder app by March"');
    await press("Exit Full Screen");
  }, 400_000);

  it("draws a cyclic map with each node once", async () => {
    await show("rec-mind-map-cyclic", "Cyclic root");
    await settle();
    expect((await drawnNodes()).sort()).toEqual(["A", "B", "Cyclic root"]);
    saveScreenshot("mind-map-cyclic", await page.screenshot());
  });
});
