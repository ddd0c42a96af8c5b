export interface UserProfileMemory {
  profile: string;
  version: number | null;
}

export interface UserProfileVersion {
  version: number;
  createdAt: string;
  source: string;
  isCurrent?: boolean;
}
