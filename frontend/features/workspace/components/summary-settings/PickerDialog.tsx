import { useEffect, type ReactNode } from "react";
import { ModalFrame } from "../../../../shared/components/ModalFrame";
import {
  OptionSearchList,
  type SearchOption,
} from "../../../../shared/components/OptionSearchList";

export type PickerOption = SearchOption;

export interface PickerDialogProps {
  title: string;
  options: PickerOption[];
  selected: string;
  loading?: boolean;
  onSelect(value: string): void;
  onClose(): void;
  /** An entry above the options. */
  lead?: ReactNode;
  emptyText?: { searching: string; none: string };
}

/** A searchable list of choices in a modal; the page behind does not scroll while it is open. */
export function PickerDialog({ title, onClose, ...list }: PickerDialogProps) {
  useEffect(() => {
    const previous = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    return () => {
      document.body.style.overflow = previous;
    };
  }, []);
  return (
    <ModalFrame title={title} onClose={onClose}>
      <OptionSearchList {...list} />
    </ModalFrame>
  );
}
