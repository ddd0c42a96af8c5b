import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";

export type DesktopProvider = "google" | "apple";

/** Asks the backend for the sign-in page that ends in the "murvel://auth" link. */
export async function startDesktopSignIn(
  provider: DesktopProvider,
  requester: NetworkRequester = networkRequester,
): Promise<string> {
  const { data } = await requester.post<{ data?: { authUrl?: unknown } } | null>(
    "/api/v1/auth/desktop/start",
    { body: { provider }, auth: false },
  );
  const authUrl = data?.data?.authUrl;
  if (typeof authUrl !== "string" || authUrl === "") {
    throw new Error("Failed to retrieve desktop auth URL");
  }
  return authUrl;
}
