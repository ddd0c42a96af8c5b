import { ChevronRight, Search } from "lucide-react";
import { classNames } from "../../../shared/lib/class-names";
import { type PaletteSources, type PaletteView, rootEntries } from "../lib/palette-view";
import { useHighlightReset } from "../hooks/useHighlightReset";
import { PaletteInput } from "./PaletteInput";

export interface RootViewProps {
  sources: PaletteSources;
  text: string;
  onText(text: string): void;
  highlight: number;
  setHighlight(index: number): void;
  focused: boolean;
  onChoose(view: PaletteView): void;
}

export function RootView({
  sources,
  text,
  onText,
  highlight,
  setHighlight,
  focused,
  onChoose,
}: RootViewProps) {
  const entries = rootEntries(sources, text);
  useHighlightReset(entries.length, setHighlight);
  return (
    <>
      <PaletteInput
        placeholder="Type an action or search"
        value={text}
        onChange={onText}
        focused={focused}
        highlight={{
          index: highlight,
          count: entries.length,
          set: setHighlight,
          run: (index) => entries[index] && onChoose(entries[index].view),
        }}
      />
      <div className="p-2">
        <h3 className="px-2 pb-1 text-xs font-medium text-neutral-500">Search</h3>
        {entries.length === 0 ? (
          <p className="px-2 py-3 text-sm text-neutral-500">No results found</p>
        ) : (
          <ul role="listbox" aria-label="Search">
            {entries.map((entry, index) => (
              <li key={entry.view} role="option" aria-selected={index === highlight}>
                <button
                  type="button"
                  className={classNames(
                    "flex w-full items-center gap-2 rounded-lg px-2 py-2 text-left text-sm",
                    index === highlight ? "bg-neutral-100" : "hover:bg-neutral-50",
                  )}
                  onMouseEnter={() => setHighlight(index)}
                  onClick={() => onChoose(entry.view)}
                >
                  <Search className="size-4 text-neutral-400" aria-hidden />
                  <span className="flex-1">{entry.label}</span>
                  <ChevronRight className="size-4 text-neutral-300" aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </>
  );
}
