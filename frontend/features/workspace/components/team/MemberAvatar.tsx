import { useState } from "react";

/** The member's picture, or the initial when there is none or it does not load. */
export function MemberAvatar({ name, imageUrl }: { name: string; imageUrl?: string }) {
  const [broken, setBroken] = useState(false);
  if (imageUrl && !broken) {
    return (
      <img
        src={imageUrl}
        alt={name}
        referrerPolicy="no-referrer"
        onError={() => setBroken(true)}
        className="h-8 w-8 rounded-full"
      />
    );
  }
  return (
    <span className="flex h-8 w-8 items-center justify-center rounded-full bg-neutral-200 text-sm font-medium">
      {(name[0] ?? "?").toUpperCase()}
    </span>
  );
}
