export const WEBHOOK_URL_ERROR = "Webhook URL must use https://";

/**
 * Our backend will POST recordings' data to this address: only https with a real host is
 * accepted, so no plain-text or script link is ever stored. Answers the error text, or null.
 */
export function webhookUrlError(text: string): string | null {
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    return WEBHOOK_URL_ERROR;
  }
  return url.protocol === "https:" && url.hostname !== "" ? null : WEBHOOK_URL_ERROR;
}
