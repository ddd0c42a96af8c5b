import { useState } from "react";

/** The "Summary Rewrite" switch: the caller's when it holds one, else the panel's own. */
export function useRewriteSwitch(
  held: boolean | undefined,
  onChange: ((on: boolean) => void) | undefined,
): [boolean, (on: boolean) => void] {
  const [own, setOwn] = useState(false);
  if (held !== undefined) return [held, (on) => onChange?.(on)];
  return [
    own,
    (on) => {
      setOwn(on);
      onChange?.(on);
    },
  ];
}
