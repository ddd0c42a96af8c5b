// Screen names as the analytics service groups page views: fixed names for the known pages,
// and a name made from the path for the rest, so new pages show up without a release here.
export const ANALYTICS_SCREENS = {
  LOGIN: "login",
  ONBOARDING: "onboarding",
  HOME: "home",
  ASK_MURVEL: "ask_murvel",
  TASKS: "tasks",
  SETTINGS: "settings",
  SETTINGS_SUMMARY: "settings_summary",
  SETTINGS_TRASH: "settings_trash",
  SETTINGS_DEVELOPERS: "settings_developers",
  SETTINGS_API_KEYS: "settings_api_keys",
  SETTINGS_WEBHOOKS: "settings_webhooks",
  SETTINGS_INTEGRATIONS: "settings_integrations",
  SETTINGS_SUPPORT: "settings_support",
  RECORDING_DETAIL: "recording_detail",
} as const;

const SCREEN_BY_PATH: Record<string, string> = {
  "/login": ANALYTICS_SCREENS.LOGIN,
  "/onboarding": ANALYTICS_SCREENS.ONBOARDING,
  "/app": ANALYTICS_SCREENS.HOME,
  "/app/ask": ANALYTICS_SCREENS.ASK_MURVEL,
  "/app/tasks": ANALYTICS_SCREENS.TASKS,
  "/app/settings": ANALYTICS_SCREENS.SETTINGS,
  "/app/settings/summary": ANALYTICS_SCREENS.SETTINGS_SUMMARY,
  "/app/settings/trash": ANALYTICS_SCREENS.SETTINGS_TRASH,
  "/app/settings/developers": ANALYTICS_SCREENS.SETTINGS_DEVELOPERS,
  "/app/settings/api-keys": ANALYTICS_SCREENS.SETTINGS_API_KEYS,
  "/app/settings/webhooks": ANALYTICS_SCREENS.SETTINGS_WEBHOOKS,
  "/app/settings/integrations": ANALYTICS_SCREENS.SETTINGS_INTEGRATIONS,
  "/app/settings/support": ANALYTICS_SCREENS.SETTINGS_SUPPORT,
};

export function screenNameForPath(path: string): string {
  const known = SCREEN_BY_PATH[path];
  if (known) return known;
  if (path.startsWith("/app/recordings/")) return ANALYTICS_SCREENS.RECORDING_DETAIL;
  return path.replace(/^\//, "").replaceAll("/", "_") || "unknown";
}
