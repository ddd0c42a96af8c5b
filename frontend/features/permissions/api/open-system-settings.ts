import { invoke } from "@shell";
import type { PermissionType } from "../lib/permission-types";

export async function openSystemSettings(permission: PermissionType): Promise<void> {
  await invoke("open_system_settings", { permission });
}
