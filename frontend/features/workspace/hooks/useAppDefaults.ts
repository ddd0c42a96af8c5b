import { useEffect, useState } from "react";
import { getAppDefaults } from "../api/get-app-defaults";
import type { DefaultProviderByCategory } from "../lib/action-categories";

const EMPTY: DefaultProviderByCategory = {};

/** The user's default provider per action category; empty without a user or on failure. */
export function useAppDefaults(userId: string | null | undefined): DefaultProviderByCategory {
  const [answer, setAnswer] = useState<{ userId: string; map: DefaultProviderByCategory } | null>(
    null,
  );

  useEffect(() => {
    if (!userId) return;
    let current = true;
    getAppDefaults()
      .then((map) => current && setAnswer({ userId, map }))
      .catch(() => current && setAnswer({ userId, map: EMPTY }));
    // An answer for a previous user, or for a caller that went away, is dropped.
    return () => {
      current = false;
    };
  }, [userId]);

  return userId && answer?.userId === userId ? answer.map : EMPTY;
}
