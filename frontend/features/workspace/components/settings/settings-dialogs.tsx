import type { ComponentType } from "react";
import { MemoryImportDialog, UserProfileDialog } from "../../../profile-memory";

/** Dialogs a settings address opens with "?open=<name>" (the parameter is then dropped). */
export const SETTINGS_DIALOGS: Readonly<Record<string, ComponentType<{ onClose(): void }>>> = {
  "user-profile": ({ onClose }) => <UserProfileDialog isOpen onClose={onClose} />,
  "memory-import": ({ onClose }) => <MemoryImportDialog isOpen onClose={onClose} />,
};
