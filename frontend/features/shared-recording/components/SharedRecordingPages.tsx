import { AlertCircle, Loader2 } from "lucide-react";
import { useParams, useSearchParams } from "react-router";
import type { ShareLinkKind } from "../api/get-shared-recording";
import { useNoIndexMeta } from "../hooks/useNoIndexMeta";
import { useSharedRecording } from "../hooks/useSharedRecording";
import { SharedRecordingView } from "./SharedRecordingView";

function Notice({ title, text }: { title: string; text: string }) {
  return (
    <div
      role="alert"
      className="mx-auto flex max-w-md flex-col items-center gap-3 py-24 text-center"
    >
      <AlertCircle className="text-red-600" size={28} aria-hidden />
      <h1 className="text-lg font-semibold text-neutral-900">{title}</h1>
      <p className="text-sm text-neutral-500">{text}</p>
    </div>
  );
}

const ERROR_SCREENS: Record<number, { title: string; text: string }> = {
  410: {
    title: "Share Link Expired",
    text: "This share link has expired and is no longer valid.",
  },
  404: {
    title: "Recording Not Found",
    text: "This recording may have been deleted or the share link may be invalid.",
  },
  401: {
    title: "Invalid Share Link",
    text: "This share link is invalid or has been revoked.",
  },
};

function SharedRecordingScreen({ kind, value }: { kind: ShareLinkKind; value: string }) {
  useNoIndexMeta();
  const shared = useSharedRecording(kind, value);
  if (shared.loading) {
    return (
      <p className="flex items-center justify-center gap-2 py-24 text-sm text-neutral-500">
        <Loader2 size={16} className="animate-spin" aria-hidden /> Loading...
      </p>
    );
  }
  if (shared.error) {
    const screen = ERROR_SCREENS[shared.error.status] ?? {
      title: "Error Loading Recording",
      text: shared.error.message,
    };
    return <Notice {...screen} />;
  }
  if (!shared.data) return <Notice title="No Data" text="Unable to load recording data." />;
  return <SharedRecordingView data={shared.data} shareToken={value} />;
}

/** "/app/share/:code": the short links' page. */
export function SharedRecordingByCodePage() {
  const { code = "" } = useParams();
  return <SharedRecordingScreen kind="code" value={code} />;
}

/** "/shared/recording?token=": the page of links that carry the whole token. */
export function SharedRecordingByTokenPage() {
  const [params] = useSearchParams();
  return <SharedRecordingScreen kind="token" value={params.get("token") ?? ""} />;
}
