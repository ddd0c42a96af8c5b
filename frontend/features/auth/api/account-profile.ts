import { networkRequester } from "../../../shared/api/requester";

/** The account as the backend knows it. */
export interface AccountProfile {
  displayName: string | null;
  email: string | null;
  role: string | null;
}

const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);

export async function getAccountProfile(): Promise<AccountProfile> {
  const { data } = await networkRequester.get<Record<string, unknown> | null>(
    "/api/v1/users/current/profile",
  );
  return {
    displayName: textOrNull(data?.displayName),
    email: textOrNull(data?.email),
    role: textOrNull(data?.role),
  };
}
