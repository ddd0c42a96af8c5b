import { ModalFrame } from "./ModalFrame";
import { OptionSearchList } from "./OptionSearchList";

export interface SearchableSelectDialogProps<T extends Record<string, unknown>> {
  title: string;
  options: readonly T[];
  selectedValue: unknown;
  onSelect: (value: unknown) => void;
  onClose: () => void;
  valueKey: keyof T & string;
  labelKey: keyof T & string;
  isLoading?: boolean;
  isUpdating?: boolean;
}

/** A modal choice among many options, with a search field. */
export function SearchableSelectDialog<T extends Record<string, unknown>>(
  props: SearchableSelectDialogProps<T>,
) {
  const {
    title,
    options,
    selectedValue,
    onSelect,
    onClose,
    valueKey,
    labelKey,
    isLoading = false,
    isUpdating = false,
  } = props;
  // The list speaks in strings; the caller gets its own value back.
  const byKey = new Map(options.map((option) => [String(option[valueKey]), option[valueKey]]));
  return (
    <ModalFrame title={title} onClose={onClose}>
      <OptionSearchList
        options={options.map((option) => ({
          value: String(option[valueKey]),
          title: String(option[labelKey] ?? ""),
        }))}
        selected={
          options.some((option) => option[valueKey] === selectedValue)
            ? String(selectedValue)
            : null
        }
        onSelect={(key) => onSelect(byKey.get(key))}
        loading={isLoading}
        disabled={isUpdating}
        emptyText={{ searching: "No results found", none: "No options available" }}
      />
    </ModalFrame>
  );
}
