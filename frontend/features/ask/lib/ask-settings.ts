// Addresses of the outside services the Ask screen links to, settings with built-in defaults.
const env = import.meta.env;
const setting = (value: string | undefined, fallback: string) =>
  value !== undefined && value.trim() !== "" ? value.trim().replace(/\/+$/, "") : fallback;

export const ASK_SETTINGS = {
  faviconHost: setting(env.VITE_FAVICON_HOST, "https://www.google.com"),
  mcpServerUrl: `${setting(env.VITE_PUBLIC_SITE_URL, "https://murvel.app")}/mcp`,
  cursorSite: setting(env.VITE_CURSOR_SITE_URL, "https://cursor.com"),
  claudeSite: setting(env.VITE_CLAUDE_SITE_URL, "https://claude.ai"),
  apiKeyPlaceholder: "<YOUR_MURVEL_API_KEY>",
};

export const faviconUrl = (host: string) =>
  `${ASK_SETTINGS.faviconHost}/s2/favicons?${new URLSearchParams({ domain: host, sz: "64" }).toString()}`;
