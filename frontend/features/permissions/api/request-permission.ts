import { invoke } from "@shell";
import type { PermissionType } from "../lib/permission-types";

export async function requestPermission(permission: PermissionType): Promise<void> {
  await invoke("request_permission", { permission });
}
