import { writeText } from "@shell";
import { useState } from "react";

/** The sign-in page's address, for a computer on which the app could not start a browser. */
export function ManualAddress({ address }: { address: string }) {
  const [copied, setCopied] = useState(false);
  const copy = () =>
    writeText(address).then(
      () => setCopied(true),
      (error: unknown) => console.error("[Login] Could not copy the sign-in address:", error),
    );
  return (
    <div className="space-y-2 rounded-2xl border border-neutral-200 bg-white/80 px-4 py-3 text-sm">
      <p className="text-neutral-700">Open this address in a web browser to sign in:</p>
      <div className="flex items-center gap-2">
        <input
          readOnly
          aria-label="Sign-in address"
          value={address}
          onFocus={(event) => event.currentTarget.select()}
          className="min-w-0 flex-1 rounded-lg bg-neutral-100 px-2 py-1 font-mono text-xs text-neutral-800"
        />
        <button
          type="button"
          onClick={() => void copy()}
          className="shrink-0 rounded-full bg-neutral-950 px-3 py-1 text-xs font-medium text-white"
        >
          {copied ? "Copied" : "Copy"}
        </button>
      </div>
    </div>
  );
}
