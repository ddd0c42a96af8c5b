import { Loader2 } from "lucide-react";
import { type ReactNode, type RefObject, useRef } from "react";
import type { RecordingsListState } from "../../../library";
import { useScrollPaging } from "../../hooks/useScrollPaging";
import { type ServerSearch, shownRecordings } from "../../lib/shown-list";
import { GroupedRecordingsList, type GroupedRecordingsListProps } from "./GroupedRecordingsList";

export interface LibraryViewProps {
  list: RecordingsListState;
  /** The recordings on their way (uploading, processing), above the list. */
  pending?: ReactNode;
  showOrgView: boolean;
  organizationLoading: boolean;
  searchText: string;
  search: ServerSearch;
  scrollContainer: RefObject<HTMLElement | null>;
  onOpenRecording(id: string): void;
  /** The header's recording control. */
  recordingControl?: ReactNode;
  onRecordingMenu?: GroupedRecordingsListProps["onRecordingMenu"];
  selection?: GroupedRecordingsListProps["selection"];
  /** Shown in place of the header while recordings are being picked. */
  selectionBar?: ReactNode;
}

function Skeleton() {
  return (
    <ul aria-label="Loading recordings" className="flex flex-col gap-2">
      {Array.from({ length: 7 }, (_, index) => (
        <li key={index} className="h-11 animate-pulse rounded-lg bg-neutral-100" />
      ))}
    </ul>
  );
}

function ErrorLine({ message, onRetry }: { message: string; onRetry(): void }) {
  return (
    <div role="alert" className="flex items-center gap-3 text-sm text-red-700">
      <span>{message}</span>
      <button type="button" className="underline" onClick={onRetry}>
        Retry
      </button>
    </div>
  );
}

/** The "home" view: the recordings by day, with the ones on their way above them. */
export function LibraryView(props: LibraryViewProps) {
  const { list, searchText, search } = props;
  const marker = useRef<HTMLDivElement>(null);
  const searching = searchText.trim() !== "";
  const shown = shownRecordings(list.recordings, searchText, search);
  const retry = () => void list.refresh();
  useScrollPaging(props.scrollContainer, marker, list.hasMore && !searching, list.loadMore);

  let content: ReactNode;
  if (props.organizationLoading || (list.isLoading && list.recordings.length === 0)) {
    content = <Skeleton />;
  } else if (list.error && list.recordings.length === 0) {
    content = (
      <div className="flex flex-col items-center gap-2 py-12">
        <ErrorLine message={list.error} onRetry={retry} />
      </div>
    );
  } else if (
    searching &&
    !list.isLoading &&
    !(search.usable && search.isLoading) &&
    shown.length === 0
  ) {
    content = (
      <div className="flex flex-col items-center gap-1 py-12 text-center">
        <h2 className="text-lg font-medium text-neutral-900">No Results Found</h2>
        <p className="text-sm text-neutral-500">{`No recordings match "${searchText}"`}</p>
      </div>
    );
  } else {
    content = (
      <>
        {props.pending}
        {list.error && <ErrorLine message={list.error} onRetry={retry} />}
        <GroupedRecordingsList
          recordings={shown}
          showRecordedBy={props.showOrgView}
          highlightQuery={searchText}
          onRecordingClick={props.onOpenRecording}
          onRecordingMenu={props.onRecordingMenu}
          selection={props.selection}
        />
        {list.hasMore && !searching && <div ref={marker} aria-hidden className="h-px" />}
        {list.isLoadingMore && (
          <Loader2
            className="mx-auto size-5 animate-spin text-neutral-400"
            aria-label="Loading more"
          />
        )}
      </>
    );
  }

  return (
    <div className="mx-auto flex w-full max-w-3xl flex-col gap-4 px-6 py-6">
      {props.selection?.active && props.selectionBar ? (
        props.selectionBar
      ) : (
        <div className="flex items-center justify-between">
          <h1 className="font-serif text-4xl text-neutral-950">Murvel</h1>
          {props.recordingControl}
        </div>
      )}
      {content}
    </div>
  );
}
