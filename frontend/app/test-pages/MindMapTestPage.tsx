// A page for the desktop end-to-end tests only: the mind-map panel of one stand-in recording,
// in the box the recording page will give it. Builds against a real backend do not contain it.
import { useSearchParams } from "react-router";
import { MindMapPanel } from "../../features/mind-maps";
import { useSummaryVersions } from "../../features/summaries";
import { useStandInRecording } from "./stand-in-recording";

export function MindMapTestPage() {
  const [params] = useSearchParams();
  const id = params.get("recording") ?? "rec-mind-maps";
  const { data, error } = useStandInRecording(id);
  const { currentSummarization } = useSummaryVersions(
    id,
    data?.summarizations,
    data?.metadata,
    data?.transcription,
  );

  if (error) return <p role="alert">{String(error)}</p>;
  if (!data || !currentSummarization) return <p>Loading</p>;
  return (
    <main className="flex flex-col gap-4 p-6" data-testid="mind-map-test-page" data-recording={id}>
      <h1 className="text-lg font-semibold">{data.title}</h1>
      <div className="h-[34rem]">
        <MindMapPanel summarization={currentSummarization} recordingTitle={data.title} />
      </div>
    </main>
  );
}
