import { Check, Loader2 } from "lucide-react";
import type { IntegrationAccount } from "../../api/integrations-service";
import { useClickUpDefaultList } from "../../hooks/useClickUpDefaultList";
import { SelectMenu } from "./SelectMenu";

export function ClickUpDefaultListPicker(props: { account: IntegrationAccount; onSaved(): void }) {
  const picker = useClickUpDefaultList(props.account, props.onSaved);
  return (
    <div className="mt-3 border-t border-neutral-100 pt-3">
      <p className="mb-2 flex items-center gap-2 text-xs font-medium text-neutral-600">
        Default list for action items
        {picker.saving ? (
          <Loader2 className="h-3 w-3 animate-spin" aria-label="Saving" />
        ) : (
          picker.listId && <Check className="h-3 w-3 text-emerald-600" aria-label="Saved" />
        )}
      </p>
      <div className="grid grid-cols-3 gap-2">
        <SelectMenu
          label="Workspace"
          value={picker.workspaceId}
          options={picker.workspaces.map((w) => ({ value: w.id, label: w.name }))}
          loading={picker.loading.workspaces}
          disabled={picker.workspaces.length <= 1}
          onChange={picker.chooseWorkspace}
        />
        <SelectMenu
          label="Space"
          value={picker.spaceId}
          options={picker.spaces.map((s) => ({ value: s.id, label: s.name }))}
          loading={picker.loading.spaces}
          disabled={!picker.workspaceId}
          onChange={picker.chooseSpace}
        />
        <SelectMenu
          label="List"
          value={picker.listId}
          options={picker.lists.map((l) => ({
            value: l.id,
            label: l.folder_name ? `${l.folder_name} / ${l.name}` : l.name,
          }))}
          loading={picker.loading.lists}
          disabled={!picker.spaceId || picker.saving}
          onChange={(id) => void picker.chooseList(id)}
        />
      </div>
    </div>
  );
}
