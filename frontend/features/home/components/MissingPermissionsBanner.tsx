import { isDesktopShell } from "@shell";
import { Loader2 } from "lucide-react";
import { PERMISSION_DEFINITIONS, usePermissions } from "../../permissions";

/** One button per missing critical permission; a press checks, then requests or opens settings. */
export function MissingPermissionsBanner() {
  const {
    permissions,
    getMissingCriticalPermissions,
    checkPermission,
    requestPermission,
    openSettings,
  } = usePermissions();
  if (!isDesktopShell()) return null;
  const missing = getMissingCriticalPermissions();
  if (missing.length === 0) return null;

  const press = async (type: (typeof missing)[number]) => {
    try {
      const status = await checkPermission(type);
      if (status.requires_settings) await openSettings(type);
      else if (status.can_request) await requestPermission(type);
    } catch (error) {
      console.error(`Failed to request ${type}:`, error);
    }
  };

  return (
    <div
      className="mx-auto flex w-full max-w-3xl flex-wrap gap-2 px-6 pt-4"
      role="region"
      aria-label="Missing permissions"
    >
      {missing.map((type) => {
        const definition = PERMISSION_DEFINITIONS.find((item) => item.type === type);
        const requesting = permissions[type]?.isRequesting ?? false;
        return (
          <button
            key={type}
            type="button"
            disabled={requesting}
            className="flex flex-1 items-center gap-3 rounded-xl border border-amber-200 bg-amber-50 px-4 py-2 text-left text-sm disabled:opacity-60"
            onClick={() => void press(type)}
          >
            {requesting && <Loader2 className="size-4 animate-spin" aria-hidden />}
            <span className="flex flex-col">
              <span className="font-medium text-neutral-900">
                {definition?.displayName ?? type}
              </span>
              <span className="text-xs text-neutral-600">{definition?.description}</span>
            </span>
          </button>
        );
      })}
    </div>
  );
}
