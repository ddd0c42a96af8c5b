import { useState } from "react";
import { useAccountProfile, useAuth } from "../../auth";
import { pick } from "../lib/progress-label";
import { greetingText, GREETINGS, HEADLINES } from "../lib/greeting";

export function WelcomeState() {
  const { userProfile } = useAccountProfile();
  const { user } = useAuth();
  const [template] = useState(() => pick(GREETINGS));
  const [headline] = useState(() => pick(HEADLINES));
  const name = userProfile?.displayName || user?.displayName;
  return (
    <div className="mb-6 text-center" data-testid="ask-welcome">
      <p className="text-lg text-neutral-500">{greetingText(template, name)}</p>
      <h1 className="font-serif text-3xl text-neutral-900">{headline}</h1>
    </div>
  );
}
