import { Loader2 } from "lucide-react";
import type { RecordingsFilter } from "../../../chrome";
import type { RecordingTag } from "../../../../shared/types/recording";
import { toggleFilterLabel, withoutFilterLabel } from "../../lib/filter-edits";
import { LabelEditList } from "../LabelEditList";

export interface FilterLabelsProps {
  labels: RecordingTag[] | null;
  setLabels(update: (labels: RecordingTag[]) => RecordingTag[]): void;
  filter: RecordingsFilter;
  onFilterChange(filter: RecordingsFilter): void;
}

/** The filter's label list: choose labels, and make, rename and delete them. */
export function FilterLabels({ labels, setLabels, filter, onFilterChange }: FilterLabelsProps) {
  if (labels === null) {
    return (
      <div className="flex justify-center p-4">
        <Loader2 className="size-4 animate-spin text-neutral-500" aria-label="Loading labels" />
      </div>
    );
  }

  const onRenamed = (id: string, answer: RecordingTag) => {
    setLabels((list) => list.map((item) => (item.id === id ? { ...item, ...answer, id } : item)));
    if (filter.selectedTagIds.includes(id)) {
      onFilterChange({ ...filter, tagNames: { ...filter.tagNames, [id]: answer.name } });
    }
  };

  const onDeleting = (label: RecordingTag) => {
    const earlier = filter;
    setLabels((list) => list.filter((item) => item.id !== label.id));
    if (earlier.selectedTagIds.includes(label.id))
      onFilterChange(withoutFilterLabel(earlier, label.id));
    return () => {
      setLabels((list) => (list.some((item) => item.id === label.id) ? list : [...list, label]));
      onFilterChange(earlier);
    };
  };

  return (
    <div className="flex w-64 flex-col p-1">
      <LabelEditList
        labels={labels}
        isChosen={(id) => filter.selectedTagIds.includes(id)}
        onToggle={(id) => onFilterChange(toggleFilterLabel(filter, id, labels))}
        // Made here to be found later: it joins the list but is not chosen.
        onCreated={(tag) => setLabels((list) => [...list, tag])}
        onRenamed={onRenamed}
        onDeleting={onDeleting}
      />
    </div>
  );
}
