import type { ReactNode } from "react";
import { PaletteInput } from "./PaletteInput";

export interface ActionsViewProps {
  text: string;
  onText(text: string): void;
  focused: boolean;
  onBack(): void;
  /** The workspace's action items, filtered by the typed text. */
  renderActionItems(search: string): ReactNode;
}

export function ActionsView({
  text,
  onText,
  focused,
  onBack,
  renderActionItems,
}: ActionsViewProps) {
  return (
    <>
      <PaletteInput
        placeholder="Search actions"
        value={text}
        onChange={onText}
        focused={focused}
        onBack={onBack}
      />
      <div className="min-h-0 flex-1 overflow-y-auto p-2">{renderActionItems(text)}</div>
    </>
  );
}
