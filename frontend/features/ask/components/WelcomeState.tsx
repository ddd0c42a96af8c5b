import { useState } from "react";
import { ChatGptLogo } from "../../../shared/components/icons";
import { useAccountProfile, useAuth } from "../../auth";
import { MemoryImportDialog } from "../../profile-memory";
import { pick } from "../lib/progress-label";
import { greetingText, GREETINGS, HEADLINES } from "../lib/greeting";

export function WelcomeState() {
  const { userProfile } = useAccountProfile();
  const { user } = useAuth();
  const [template] = useState(() => pick(GREETINGS));
  const [headline] = useState(() => pick(HEADLINES));
  const [importing, setImporting] = useState(false);
  const name = userProfile?.displayName || user?.displayName;
  return (
    <div className="mb-6 flex flex-col items-center text-center" data-testid="ask-welcome">
      <p className="text-lg text-neutral-500">{greetingText(template, name)}</p>
      <h1 className="font-serif text-3xl text-neutral-900">{headline}</h1>
      <button
        type="button"
        onClick={() => setImporting(true)}
        className="mt-3 inline-flex items-center gap-2 rounded-full border border-neutral-200 px-3 py-1 text-xs text-neutral-700 hover:bg-neutral-50"
      >
        <ChatGptLogo /> Import ChatGPT
      </button>
      <MemoryImportDialog isOpen={importing} onClose={() => setImporting(false)} />
    </div>
  );
}
