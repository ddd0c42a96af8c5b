// The app's version, read from the configuration the binary embeds, where it is written once.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";

export const appVersion = (JSON.parse(readFileSync(resolve("config/app.json"), "utf8")) as { version: string })
  .version;
