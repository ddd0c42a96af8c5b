import { useMemo, useState, type ReactNode } from "react";
import { SearchContext } from "../hooks/useSearch";

export function SearchProvider({ children }: { children: ReactNode }) {
  const [searchQuery, setSearchQuery] = useState("");
  const value = useMemo(
    () => ({ searchQuery, setSearchQuery, clearSearch: () => setSearchQuery("") }),
    [searchQuery],
  );
  return <SearchContext.Provider value={value}>{children}</SearchContext.Provider>;
}
