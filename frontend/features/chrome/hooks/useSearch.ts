import { createContext, useContext } from "react";

export interface SearchContextValue {
  searchQuery: string;
  setSearchQuery(query: string): void;
  clearSearch(): void;
}

export const SearchContext = createContext<SearchContextValue | null>(null);

/** The recordings search text, typed in the title bar and read by the library. */
export function useSearch(): SearchContextValue {
  const value = useContext(SearchContext);
  if (!value) throw new Error("useSearch must be used within a SearchProvider");
  return value;
}
