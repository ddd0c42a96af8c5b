import { readFileSync } from "node:fs";
import { join } from "node:path";
import { act, screen } from "@testing-library/react";
import type { Root } from "react-dom/client";
import type * as MountPage from "./app/mount-page";
import { afterEach, describe, expect, it, vi } from "vitest";

// The entry scripts never unmount their pages; the tests do, or a page's timers (the login
// page's blinking light) would fire after the test environment is gone.
const mounted = vi.hoisted(() => [] as Root[]);
vi.mock("./app/mount-page", async (importOriginal) => {
  const real = await importOriginal<typeof MountPage>();
  return {
    mountPage: (...args: Parameters<typeof real.mountPage>) => {
      const root = real.mountPage(...args);
      mounted.push(root);
      return root;
    },
  };
});
afterEach(() => {
  act(() => mounted.splice(0).forEach((root) => root.unmount()));
});

const pageSources = import.meta.glob<string>("./*.html", {
  query: "?raw",
  import: "default",
  eager: true,
});
const entryScripts = import.meta.glob("./app/entries/*.tsx");

const pages = [
  { file: "index.html", title: "Murvel", rootId: "root", transparent: false },
  {
    file: "overlay.html",
    title: "Murvel Recording Overlay",
    rootId: "overlay-root",
    transparent: true,
  },
  {
    file: "notification.html",
    title: "Record with Murvel?",
    rootId: "notification-root",
    transparent: true,
  },
  { file: "popup.html", title: "Murvel", rootId: "notification-root", transparent: true },
  {
    file: "auto-record-popup.html",
    title: "Recording Started",
    rootId: "popup-root",
    transparent: true,
  },
];

function parsePage(file: string): Document {
  const source = pageSources[`./${file}`];
  if (source === undefined) {
    throw new Error(`${file} is missing`);
  }
  return new DOMParser().parseFromString(source, "text/html");
}

describe.each(pages)("$file", ({ file, title, rootId, transparent }) => {
  it("has its title and one empty root element", () => {
    const page = parsePage(file);
    expect(page.title).toBe(title);
    expect(page.querySelectorAll(`#${rootId}`)).toHaveLength(1);
    expect(page.getElementById(rootId)?.childNodes).toHaveLength(0);
  });

  // The shell serves every page under a Content-Security-Policy that forbids inline code.
  it("loads scripts and styles only from files", () => {
    const page = parsePage(file);
    const scripts = [...page.querySelectorAll("script")];
    expect(scripts.length).toBeGreaterThan(0);
    scripts.forEach((script) => {
      expect(script.getAttribute("src")).toMatch(/^\.\//);
      expect(script.type).toBe("module");
      expect(script.textContent).toBe("");
    });
    expect(page.querySelectorAll("style, [style]")).toHaveLength(0);
    const stylesheets = [...page.querySelectorAll('link[rel="stylesheet"]')].map((link) =>
      link.getAttribute("href"),
    );
    expect(stylesheets.includes("./app/transparent-window.css")).toBe(transparent);
  });

  it("mounts its entry script into its root element", async () => {
    const page = parsePage(file);
    document.body.innerHTML = page.body.innerHTML;
    const src = page.querySelector("script")?.getAttribute("src") ?? "";
    const load = entryScripts[src];
    expect(load, `entry script ${src}`).toBeDefined();

    vi.resetModules();
    await act(async () => {
      await load?.();
    });

    if (file === "index.html") {
      expect(
        await screen.findByRole("heading", { name: /^Capture your mind, reflect,/ }),
      ).toBeInTheDocument();
    }
    // The main page's first import brings the identity SDK, which is slow to load under load.
  }, 20_000);
});

describe("the main page's icons", () => {
  const publicFolder = join(import.meta.dirname, "public");

  it.each([
    ["./favicon.ico", "image/x-icon", [0, 0, 1, 0]],
    ["./favicon.webp", "image/webp", [0x52, 0x49, 0x46, 0x46]],
  ])("%s is linked as %s and is a file of that kind", (href, type, magic) => {
    const links = [...parsePage("index.html").querySelectorAll('link[rel="icon"]')];
    expect(
      links.map((link) => [link.getAttribute("href"), link.getAttribute("type")]),
    ).toContainEqual([href, type]);
    const bytes = readFileSync(join(publicFolder, href));
    expect([...bytes.subarray(0, 4)]).toEqual(magic);
  });
});
