// A page for the desktop end-to-end tests only: one stand-in recording's labels as chips with
// their picker, the way the recording's menu and page will show them. Builds against a real
// backend do not contain it.
import { useState } from "react";
import { useSearchParams } from "react-router";
import { useAuth } from "../../features/auth";
import { TagChips } from "../../features/library";
import type { RecordingTag } from "../../shared/types/recording";

export function LabelsTestPage() {
  const [params] = useSearchParams();
  const recordingId = params.get("recording") ?? "";
  const [tags, setTags] = useState<RecordingTag[]>([]);
  const { user } = useAuth();
  if (!recordingId) return <p>No recording given</p>;
  // The labels are the signed-in user's: nothing to show before the session is back.
  if (!user) return null;
  return (
    <main className="p-8" data-testid="labels-test-page">
      <h1 className="mb-4 font-serif text-3xl">Labels of {recordingId}</h1>
      <TagChips key={recordingId} recordingId={recordingId} tags={tags} onTagsChange={setTags} />
    </main>
  );
}
