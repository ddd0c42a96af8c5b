import { invoke } from "@shell";
import type { PermissionStatus, PermissionType } from "../lib/permission-types";

export function checkPermissionStatus(permission: PermissionType): Promise<PermissionStatus> {
  return invoke<PermissionStatus>("check_permission_status", { permission });
}
