import { invoke } from "./core";

export function relaunch(): Promise<void> {
  return invoke("plugin:process|restart");
}
