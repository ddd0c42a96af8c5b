import { MoreHorizontal } from "lucide-react";

export interface TemplateActionsMenuProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  onEdit(): void;
  onDelete(): void;
  disabled?: boolean;
}

export function TemplateActionsMenu({
  open,
  onOpenChange,
  onEdit,
  onDelete,
  disabled,
}: TemplateActionsMenuProps) {
  return (
    <div className="relative">
      <button
        type="button"
        aria-label="Template actions"
        aria-expanded={open}
        disabled={disabled}
        onClick={() => onOpenChange(!open)}
        className="rounded p-1 hover:bg-neutral-100 disabled:opacity-50"
      >
        <MoreHorizontal className="h-4 w-4" aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          className="absolute right-0 z-10 mt-1 w-40 rounded-lg border border-neutral-200 bg-white py-1 shadow"
        >
          <button
            type="button"
            role="menuitem"
            className="block w-full px-3 py-1.5 text-left text-sm hover:bg-neutral-50"
            onClick={() => {
              onOpenChange(false);
              onEdit();
            }}
          >
            Edit template
          </button>
          <button
            type="button"
            role="menuitem"
            className="block w-full px-3 py-1.5 text-left text-sm text-red-600 hover:bg-neutral-50"
            onClick={() => {
              onOpenChange(false);
              onDelete();
            }}
          >
            Delete template
          </button>
        </div>
      )}
    </div>
  );
}
