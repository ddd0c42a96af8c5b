import type { ComponentType } from "react";

/** Dialogs a settings address opens with "?open=<name>" (the parameter is then dropped). */
export const SETTINGS_DIALOGS: Readonly<Record<string, ComponentType<{ onClose(): void }>>> = {};
