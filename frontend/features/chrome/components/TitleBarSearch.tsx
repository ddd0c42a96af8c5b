import { Search } from "lucide-react";
import { useSearch } from "../hooks/useSearch";

/** The library's search box, centred in the bar. */
export function TitleBarSearch() {
  const { searchQuery, setSearchQuery } = useSearch();
  return (
    <label className="absolute left-1/2 flex h-8 w-[min(420px,36%)] -translate-x-1/2 items-center gap-2 rounded-full bg-neutral-100 px-3 text-neutral-500 ring-neutral-300 transition-shadow focus-within:bg-white focus-within:ring-1">
      <Search className="size-4 shrink-0" aria-hidden />
      <input
        type="search"
        value={searchQuery}
        onChange={(event) => setSearchQuery(event.target.value)}
        placeholder="Search Summaries"
        aria-label="Search Summaries"
        className="w-full bg-transparent text-sm text-neutral-900 outline-none placeholder:text-neutral-400"
      />
    </label>
  );
}
