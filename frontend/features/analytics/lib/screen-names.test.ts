import { describe, expect, it } from "vitest";
import { screenNameForPath } from "./screen-names";

describe("screenNameForPath", () => {
  it.each([
    ["/login", "login"],
    ["/onboarding", "onboarding"],
    ["/app", "home"],
    ["/app/ask", "ask_murvel"],
    ["/app/tasks", "tasks"],
    ["/app/settings", "settings"],
    ["/app/settings/api-keys", "settings_api_keys"],
    ["/app/settings/integrations", "settings_integrations"],
    ["/app/recordings/rec-42", "recording_detail"],
    ["/app/recordings/rec-42/transcript", "recording_detail"],
    ["/app/settings/speakers", "app_settings_speakers"],
    ["/app/ask/c/s1", "app_ask_c_s1"],
    ["/app/recordings", "app_recordings"],
    ["/", "unknown"],
    ["", "unknown"],
  ])("%s → %s", (path, screen) => {
    expect(screenNameForPath(path)).toBe(screen);
  });
});
