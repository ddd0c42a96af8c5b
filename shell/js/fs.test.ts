import { afterEach, describe, expect, it } from "vitest";
import {
  copyFile,
  exists,
  mkdir,
  readDir,
  readFile,
  readTextFile,
  remove,
  rename,
  stat,
  writeFile,
  writeTextFile,
} from "./fs";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

const PATH = "/data/com.example/local_recordings/a.wav";

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown>]>([
    ["exists", () => exists(PATH), "exists", { path: PATH }],
    ["mkdir", () => mkdir(PATH), "mkdir", { path: PATH, options: {} }],
    [
      "mkdir with parents",
      () => mkdir(PATH, { recursive: true }),
      "mkdir",
      { path: PATH, options: { recursive: true } },
    ],
    [
      "writeTextFile",
      () => writeTextFile(PATH, "Grüße"),
      "write_text_file",
      { path: PATH, contents: "Grüße" },
    ],
    ["readTextFile", () => readTextFile(PATH), "read_text_file", { path: PATH }],
    [
      "remove",
      () => remove(PATH, { recursive: true }),
      "remove",
      { path: PATH, options: { recursive: true } },
    ],
    ["readDir", () => readDir(PATH), "read_dir", { path: PATH }],
    [
      "copyFile",
      () => copyFile(PATH, "/tmp/b.wav"),
      "copy_file",
      { fromPath: PATH, toPath: "/tmp/b.wav" },
    ],
    [
      "rename",
      () => rename(PATH, "/tmp/b.wav"),
      "rename",
      { oldPath: PATH, newPath: "/tmp/b.wav" },
    ],
    [
      "writeFile",
      () => writeFile(PATH, new Uint8Array([0, 1, 254, 255])),
      "write_file",
      { path: PATH, data: "AAH+/w==" },
    ],
  ])("%s calls plugin:fs|%s", async (_, call, command, args) => {
    shell = installFakeShell({ handle: (cmd) => (cmd === "plugin:fs|read_file" ? "" : null) });
    await call();
    expect(shell.calls).toEqual([{ cmd: `plugin:fs|${command}`, args }]);
  });

  it.each<[string, number]>([
    ["every byte value", 256],
    ["more than one encoding chunk", 40_000],
  ])("bytes written come back the same: %s", async (_, length) => {
    const files = new Map<string, unknown>();
    shell = installFakeShell({
      handle: (cmd, args) => {
        const { path, data } = args as { path: string; data?: unknown };
        if (cmd === "plugin:fs|write_file") files.set(path, data);
        return cmd === "plugin:fs|read_file" ? files.get(path) : null;
      },
    });
    const bytes = Uint8Array.from({ length }, (_, index) => (index * 7) % 256);

    await writeFile(PATH, bytes.buffer);

    expect(typeof files.get(PATH)).toBe("string");
    expect(await readFile(PATH)).toEqual(bytes);
  });

  it("writes only the bytes a view covers", async () => {
    shell = installFakeShell();
    const whole = new Uint8Array([9, 1, 2, 9]);
    await writeFile(PATH, whole.subarray(1, 3));
    expect(shell.calls).toEqual([
      { cmd: "plugin:fs|write_file", args: { path: PATH, data: "AQI=" } },
    ]);
  });

  it("gives the modification time as a date", async () => {
    shell = installFakeShell({
      handle: () => ({ size: 12, mtime: 1_700_000_000_123, isFile: true, isDirectory: false }),
    });
    const info = await stat(PATH);
    expect(info).toEqual({
      size: 12,
      mtime: new Date(1_700_000_000_123),
      isFile: true,
      isDirectory: false,
    });
  });

  it("passes the native error text through unchanged", async () => {
    shell = installFakeShell({
      handle: () => {
        throw "forbidden path: /etc/passwd";
      },
    });
    await expect(readFile("/etc/passwd")).rejects.toBe("forbidden path: /etc/passwd");
    await expect(stat("/etc/passwd")).rejects.toBe("forbidden path: /etc/passwd");
  });
});

describe("in a plain browser", () => {
  it.each<[string, () => Promise<unknown>]>([
    ["exists", () => exists(PATH)],
    ["writeFile", () => writeFile(PATH, new Uint8Array([1]))],
    ["readFile", () => readFile(PATH)],
    ["stat", () => stat(PATH)],
    ["readDir", () => readDir(PATH)],
  ])("%s fails with the plain error text", async (_, call) => {
    await expect(call()).rejects.toBe("desktop shell is not available");
  });
});
