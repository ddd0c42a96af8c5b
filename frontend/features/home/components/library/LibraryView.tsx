import { Loader2 } from "lucide-react";
import { type ReactNode, type RefObject, useRef } from "react";
import { type RecordingsFilter, isFilterActive } from "../../../chrome";
import {
  FilterChips,
  applyRecordingsFilter,
  clearedFilter,
  withoutFilterLabel,
  type RecordingsListState,
} from "../../../library";
import { OBJECT_STORAGE_DOMAIN, sanitizeUploadError } from "../../../uploads";
import { useAutoPaging } from "../../hooks/useAutoPaging";
import { useScrollPaging } from "../../hooks/useScrollPaging";
import { libraryState, narrowsLoadedPages } from "../../lib/library-state";
import { type ServerSearch, shownRecordings } from "../../lib/shown-list";
import { GroupedRecordingsList } from "./GroupedRecordingsList";
import type { RowMenu, RowSelection } from "./row-slots";

export interface LibraryViewProps {
  list: RecordingsListState;
  /** The recordings on their way (uploading, processing), above the list. */
  pending?: ReactNode;
  /** How many recordings `pending` shows: a library with one is not empty. */
  pendingCount: number;
  showOrgView: boolean;
  organizationLoading: boolean;
  searchText: string;
  search: ServerSearch;
  filter: RecordingsFilter;
  onFilterChange(filter: RecordingsFilter): void;
  /** The organisation's server-side filters, shown in the organisation view. */
  orgFilterPanel?: ReactNode;
  scrollContainer: RefObject<HTMLElement | null>;
  onOpenRecording(id: string): void;
  /** The header's recording control; the empty library offers it too. */
  recordingControl?: ReactNode;
  onImportRecording(): void;
  /** Present while the bulk selection is on: the rows tick instead of opening. */
  selection?: RowSelection;
  /** Replaces the header while the bulk selection is on. */
  selectionBar?: ReactNode;
  rowMenu?: RowMenu;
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

function EmptyLibrary({
  recordingControl,
  onImport,
}: {
  recordingControl?: ReactNode;
  onImport(): void;
}) {
  return (
    <div className="flex flex-col items-center gap-3 py-16 text-center" data-testid="empty-library">
      <h2 className="text-lg font-medium text-neutral-900">No recordings yet</h2>
      <p className="max-w-sm text-sm text-neutral-500">
        Record a conversation or bring in an audio file; it shows here once it is uploaded.
      </p>
      <div className="flex items-center gap-2">
        {recordingControl}
        <button
          type="button"
          className="rounded-full border border-neutral-300 px-4 py-2 text-sm font-medium text-neutral-800 hover:bg-neutral-50"
          onClick={onImport}
        >
          Import Recording
        </button>
      </div>
    </div>
  );
}

/** The "home" view: the recordings by day, with the ones on their way above them. */
export function LibraryView(props: LibraryViewProps) {
  const { list, searchText, search, filter, onFilterChange } = props;
  const marker = useRef<HTMLDivElement>(null);
  const searching = searchText.trim() !== "";
  const filterActive = isFilterActive(filter);
  const shown = applyRecordingsFilter(shownRecordings(list.recordings, searchText, search), filter);
  const retry = () => void list.refresh();
  const errorText = sanitizeUploadError(list.error, OBJECT_STORAGE_DOMAIN);

  const stateInput = {
    organizationLoading: props.organizationLoading,
    listLoading: list.isLoading,
    listError: errorText,
    loadedCount: list.recordings.length,
    hasMore: list.hasMore,
    searching,
    filterActive,
    serverAnswers: search.usable && !search.error,
    serverLoading: search.isLoading,
    shownCount: shown.length,
    pendingCount: props.pendingCount,
    // The organisation's panel must stay reachable when its filters leave nothing.
    serverFiltered: props.showOrgView,
  };
  const state = libraryState(stateInput);
  const autoPaging = state === "list" && narrowsLoadedPages(stateInput) && list.hasMore;
  useScrollPaging(
    props.scrollContainer,
    marker,
    { hasMore: list.hasMore, markerShown: list.hasMore && !searching },
    list.loadMore,
  );
  useAutoPaging(
    autoPaging,
    props.scrollContainer,
    list.isLoadingMore,
    list.recordings.length,
    list.loadMore,
  );

  let content: ReactNode;
  if (state === "skeleton") {
    content = <Skeleton />;
  } else if (state === "error") {
    content = (
      <div className="flex flex-col items-center gap-2 py-12">
        <ErrorLine message={errorText ?? ""} onRetry={retry} />
      </div>
    );
  } else if (state === "no-results") {
    content = (
      <div className="flex flex-col items-center gap-1 py-12 text-center">
        <h2 className="text-lg font-medium text-neutral-900">No Results Found</h2>
        <p className="text-sm text-neutral-500">
          {searching
            ? `No recordings match "${searchText}"`
            : "No recordings match the selected filters"}
        </p>
      </div>
    );
  } else if (state === "empty") {
    content = (
      <EmptyLibrary recordingControl={props.recordingControl} onImport={props.onImportRecording} />
    );
  } else {
    content = (
      <>
        {props.pending}
        {errorText && <ErrorLine message={errorText} onRetry={retry} />}
        {props.showOrgView && props.orgFilterPanel}
        <GroupedRecordingsList
          recordings={shown}
          showRecordedBy={props.showOrgView}
          highlightQuery={searchText}
          onRecordingClick={props.onOpenRecording}
          selection={props.selection}
          menu={props.rowMenu}
        />
        {list.hasMore && !searching && <div ref={marker} aria-hidden className="h-px" />}
        {(list.isLoadingMore || autoPaging) && (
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
      {props.selectionBar ?? (
        <div className="flex flex-col gap-3">
          <div className="flex items-center justify-between">
            <h1 className="font-serif text-4xl text-neutral-950">Murvel</h1>
            {props.recordingControl}
          </div>
          <FilterChips
            filter={filter}
            onRemoveTag={(tagId) => onFilterChange(withoutFilterLabel(filter, tagId))}
            onRemoveDate={() => onFilterChange({ ...filter, selectedDate: null })}
            onClearAll={() => onFilterChange(clearedFilter())}
          />
        </div>
      )}
      {content}
    </div>
  );
}
