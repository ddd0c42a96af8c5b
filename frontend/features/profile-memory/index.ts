// What the product knows about the user: the profile memory, its versions, and the import
// of an outside assistant's memory.
export { UserProfileDialog, type UserProfileDialogProps } from "./components/UserProfileDialog";
export { ProfileVersionsDialog } from "./components/ProfileVersionsDialog";
export { MemoryImportDialog, type MemoryImportDialogProps } from "./components/MemoryImportDialog";
export { useUserProfileMemory } from "./api/useUserProfileMemory";
export { userProfileService, UserProfileService } from "./api/user-profile-service";
export { MEMORY_EXPORT_PROMPT } from "./lib/memory-export-prompt";
export { formatVersionDate, profileVersionSourceLabel } from "./lib/version-labels";
export type { UserProfileMemory, UserProfileVersion } from "./types";
