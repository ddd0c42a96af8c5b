export const AUTO_CHECK_STORAGE_KEY = "murvel-auto-check-updates";

/** Only the text "false" turns the automatic check off; unreadable storage leaves it on. */
export function isAutoCheckEnabled(): boolean {
  try {
    return localStorage.getItem(AUTO_CHECK_STORAGE_KEY) !== "false";
  } catch {
    return true;
  }
}

// Shared by every dialog of the page and kept until reload: a dismissed card stays away on
// the next page too, until the user asks for a check.
let dismissed = false;

export function isUpdateDismissed(): boolean {
  return dismissed;
}

export function setUpdateDismissed(value: boolean): void {
  dismissed = value;
}
