// The profile memory the backend keeps for the signed-in user, and its versions.
import { networkRequester } from "../../../shared/api/requester";
import type { UserProfileMemory, UserProfileVersion } from "../types";

const BASE = "/api/v1/users/current/user-profile";
type Loose = Record<string, unknown> | null | undefined;

function readVersion(raw: unknown): UserProfileVersion | null {
  if (typeof raw !== "object" || raw === null) return null;
  const entry = raw as Record<string, unknown>;
  if (typeof entry.version !== "number") return null;
  return {
    version: entry.version,
    createdAt: typeof entry.createdAt === "string" ? entry.createdAt : "",
    source: typeof entry.source === "string" ? entry.source : "",
    ...(typeof entry.isCurrent === "boolean" ? { isCurrent: entry.isCurrent } : {}),
  };
}

export class UserProfileService {
  async getCurrentProfile(): Promise<UserProfileMemory> {
    const { data } = await networkRequester.get<Loose>(BASE);
    return {
      profile: typeof data?.profile === "string" ? data.profile : "",
      version: typeof data?.version === "number" ? data.version : null,
    };
  }

  async updateProfile(profile: string): Promise<UserProfileMemory> {
    const { data } = await networkRequester.put<Loose>(BASE, { body: { profile } });
    return {
      profile: typeof data?.profile === "string" ? data.profile : profile,
      version: typeof data?.version === "number" ? data.version : null,
    };
  }

  async getVersions(): Promise<UserProfileVersion[]> {
    const { data } = await networkRequester.get<Loose>(`${BASE}/versions`);
    const raw = Array.isArray(data?.versions) ? (data.versions as unknown[]) : [];
    return raw.map(readVersion).filter((v): v is UserProfileVersion => v !== null);
  }

  async getVersion(version: number): Promise<{ profile: string }> {
    const { data } = await networkRequester.get<Loose>(
      `${BASE}/versions/${encodeURIComponent(String(version))}`,
    );
    return { profile: typeof data?.profile === "string" ? data.profile : "" };
  }

  async importChatGptMemory(importedMemory: string): Promise<unknown> {
    const { data } = await networkRequester.post<unknown>(`${BASE}/import-chatgpt-memory`, {
      body: { importedMemory },
    });
    return data;
  }
}

export const userProfileService = new UserProfileService();
