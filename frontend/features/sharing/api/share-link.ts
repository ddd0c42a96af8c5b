// The owner's side of a public link: whether a recording is shared, a new link, and revoking it.
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { networkRequester } from "../../../shared/api/requester";

export interface ShareStatus {
  isShared: boolean;
  shareExpiresAt: string | null;
  isExpired: boolean;
}

export type ShareExpiry = "7d" | "30d" | "90d" | "never";

export const SHARE_EXPIRY_OPTIONS: { value: ShareExpiry; label: string }[] = [
  { value: "7d", label: "7 days" },
  { value: "30d", label: "30 days" },
  { value: "90d", label: "90 days" },
  { value: "never", label: "Indefinitely" },
];

export interface CreatedShareLink {
  shareLink: string;
  expiresAt: string | null;
}

const sharePath = (recordingId: string) =>
  `/api/v1/share/recordings/${pathSegment(recordingId)}/share`;

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The server's own `error` text when it gave one, else `fallback`. */
export function shareErrorText(error: unknown, fallback: string): string {
  if (error instanceof NetworkRequesterError && isObject(error.data)) {
    const text = error.data.error;
    if (typeof text === "string" && text.trim() !== "") return text;
  }
  return fallback;
}

export async function getShareStatus(recordingId: string): Promise<ShareStatus> {
  const { data } = await networkRequester.get<unknown>(`${sharePath(recordingId)}-status`);
  const raw = isObject(data) ? data : {};
  return {
    isShared: raw.isShared === true,
    shareExpiresAt: typeof raw.shareExpiresAt === "string" ? raw.shareExpiresAt : null,
    isExpired: raw.isExpired === true,
  };
}

/** Null when the server answered without a link. */
export async function createShareLink(
  recordingId: string,
  expiresIn: ShareExpiry,
): Promise<CreatedShareLink | null> {
  const { data } = await networkRequester.post<unknown>(sharePath(recordingId), {
    body: { expiresIn },
  });
  if (!isObject(data) || data.success !== true || typeof data.shareLink !== "string") return null;
  return {
    shareLink: data.shareLink,
    expiresAt: typeof data.expiresAt === "string" ? data.expiresAt : null,
  };
}

export async function revokeShareLink(recordingId: string): Promise<void> {
  await networkRequester.delete(sharePath(recordingId));
}
