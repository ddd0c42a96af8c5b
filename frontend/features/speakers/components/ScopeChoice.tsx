export interface ScopeOption<Id extends string> {
  id: Id;
  title: string;
  detail: string;
}

export interface ScopeChoiceProps<Id extends string> {
  /** The radio group's name, one per dialog. */
  name: string;
  options: readonly ScopeOption<Id>[];
  value: Id;
  onChange(value: Id): void;
  className: string;
}

/** How far a speaker change reaches: one card per choice, the chosen one outlined. */
export function ScopeChoice<Id extends string>(props: ScopeChoiceProps<Id>) {
  return (
    <div role="radiogroup" className={`flex flex-col gap-2 ${props.className}`}>
      {props.options.map((option) => (
        <label
          key={option.id}
          aria-label={option.title}
          className={`flex cursor-pointer items-start gap-3 rounded-2xl border px-4 py-3 ${props.value === option.id ? "border-neutral-900" : "border-neutral-200"}`}
        >
          <input
            type="radio"
            name={props.name}
            checked={props.value === option.id}
            onChange={() => props.onChange(option.id)}
            className="mt-1"
          />
          <span className="flex flex-col">
            <span className="text-sm font-medium text-neutral-900">{option.title}</span>
            <span className="text-xs text-neutral-500">{option.detail}</span>
          </span>
        </label>
      ))}
    </div>
  );
}
