import { isDesktopShell } from "@shell";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { useAccountProfile, useAuth } from "../../auth";
import { useSearch, useSidebar } from "../../chrome";
import { AskMurvelTab } from "../../ask";
import { PendingRecordingsList, usePendingRecordings } from "../../pending-recordings";
import { FileDropOverlay, ImportAudioDialog, usePageFileImport } from "../../uploads";
import {
  OrgFilterPanel,
  readOrgFilters,
  useOrgRecordingsQuery,
  useRecordingSearch,
  useRecordingsQuery,
  writeOrgFilters,
} from "../../library";
import { usePermissions, useStartupPermissionChecks } from "../../permissions";
import { RecorderSyncHost, type RecorderSyncSurface, useDeviceSync } from "../../recorder-sync";
import { RecordingPanel, RecordingPill, useRecordingOptional } from "../../recording";
import { UpdateDialog } from "../../updates";
import { BulkExportDialog } from "../../exports";
import { useAutoRecordMeeting } from "../../windows";
import {
  LibraryRecordingActions,
  type LibraryRecordingActionsHandle,
  SelectionBar,
  type SelectionIntent,
  useSelectionMode,
} from "../../recording-actions";
import { pathSegment } from "../../../shared/api/path-segment";
import type { OrgRecordingFilters } from "../../../shared/query/query-keys";
import { useLibraryFilter } from "../hooks/useLibraryFilter";
import { useMainPageWindowEvents } from "../hooks/useMainPageWindowEvents";
import { useOrganizationView } from "../hooks/useOrganizationView";
import { settingsSectionFromPath, viewFromPath } from "../lib/main-view";
import { LIBRARY_MENU_LABELS, LibraryMenu } from "./LibraryMenu";
import { LibraryView } from "./library/LibraryView";
import { ActionItemsList, meetingTitlesOf } from "../../workspace";
import { HelpMenu } from "./HelpMenu";
import { MainCommandPalette } from "./MainCommandPalette";
import { MainSidebar } from "./MainSidebar";
import { MissingPermissionsBanner } from "./MissingPermissionsBanner";
import { StartRecordingButton } from "./StartRecordingButton";
import { SettingsViewSlot, TasksViewSlot } from "./ViewSlots";

// Kept outside the page: coming back from a recording restores where the library was.
let savedLibraryScroll = 0;

/** The signed-in user's page on its six paths: sidebar, library, and the other views' hosts. */
export function MainAppPage() {
  const { user } = useAuth();
  const { userProfile } = useAccountProfile();
  const location = useLocation();
  const navigate = useNavigate();
  const view = viewFromPath(location.pathname);
  const { isCollapsed } = useSidebar();
  const { searchQuery } = useSearch();
  const { permissions } = usePermissions();
  const { isConnected } = useDeviceSync();
  useStartupPermissionChecks();
  const micGranted = permissions.microphone?.status === "granted";
  const recording = useRecordingOptional();

  const userId = user?.uid ?? null;
  const org = useOrganizationView(userId);
  // No personal request until the organisation has settled, and none at all for admins.
  const personal = useRecordingsQuery(org.organizationLoading || org.isOrgAdmin ? null : userId);
  // The organisation's filters live in the address, so reloads and back and forth keep them.
  const [params, setParams] = useSearchParams();
  const orgFilters = useMemo(() => readOrgFilters(params), [params]);
  const changeOrgFilters = useCallback(
    (filters: OrgRecordingFilters) =>
      setParams((current) => writeOrgFilters(current, filters), { replace: true }),
    [setParams],
  );
  const orgList = useOrgRecordingsQuery(org.isOrgAdmin ? org.organization?.id : null, orgFilters);
  const list = org.isOrgAdmin ? orgList : personal;
  const serverSearchUsable = !org.isOrgAdmin && Boolean(userId);
  const search = useRecordingSearch(userId, searchQuery, serverSearchUsable);
  const { filter, changeFilter } = useLibraryFilter();
  const pendingCount = usePendingRecordings().entries.length;

  const { clearCache: clearPersonal } = personal;
  const { clearCache: clearOrg } = orgList;
  useEffect(() => {
    if (!userId) void clearPersonal().then(clearOrg);
  }, [userId, clearPersonal, clearOrg]);

  const [menuOpen, setMenuOpen] = useState(false);
  const [importOpen, setImportOpen] = useState(false);
  const [bulkExportOpen, setBulkExportOpen] = useState(false);
  const { isDraggingFiles } = usePageFileImport();
  const [syncOpen, setSyncOpen] = useState<RecorderSyncSurface>(null);
  const { refresh } = list;
  const onAutoRecordMeeting = useAutoRecordMeeting();
  useMainPageWindowEvents({
    onAutoRecordMeeting,
    onToggleMenu: () => setMenuOpen((open) => !open),
    onOpenRecorderSync: () => setSyncOpen(isConnected ? "sheet" : "guide"),
    onUploadComplete: () => {
      if (userId) void refresh();
    },
  });

  const scroller = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (view === "home" && savedLibraryScroll > 0 && scroller.current) {
      scroller.current.scrollTop = savedLibraryScroll;
    }
  }, [view]);
  const openRecording = useCallback(
    (id: string) => {
      savedLibraryScroll = scroller.current?.scrollTop ?? 0;
      void navigate(`/app/recordings/${pathSegment(id)}`);
    },
    [navigate],
  );
  const closeMenu = useCallback(() => setMenuOpen(false), []);
  const selection = useSelectionMode(view === "home", closeMenu);
  const recordingActions = useRef<LibraryRecordingActionsHandle>(null);
  const orgOptions = org.isOrgAdmin
    ? { isOrgAdmin: true, orgId: org.organization?.id ?? null }
    : undefined;
  const intents: Record<string, SelectionIntent> = {
    "Export Multiple": "export",
    "Merge Multiple": "merge",
    "Delete Multiple": "delete",
  };

  const meetingTitles = useMemo(() => meetingTitlesOf(list.recordings), [list.recordings]);

  const displayName = userProfile?.displayName ?? user?.displayName ?? null;
  return (
    <div className="relative flex min-h-0 flex-1">
      <MainSidebar
        view={view}
        collapsed={isCollapsed}
        displayName={displayName}
        photoUrl={user?.photoURL}
      />
      <main className="relative flex min-w-0 flex-1 flex-col">
        <div
          ref={scroller}
          data-testid="main-content"
          className={
            view === "ask" ? "flex min-h-0 flex-1 flex-col" : "min-h-0 flex-1 overflow-y-auto"
          }
        >
          {view === "home" && (
            <>
              <MissingPermissionsBanner />
              <LibraryView
                list={list}
                pending={<PendingRecordingsList />}
                pendingCount={pendingCount}
                showOrgView={org.isOrgAdmin}
                organizationLoading={org.organizationLoading}
                searchText={searchQuery}
                search={{ usable: serverSearchUsable, ...search }}
                filter={filter}
                onFilterChange={changeFilter}
                orgFilterPanel={
                  <OrgFilterPanel
                    filters={orgFilters}
                    onChange={changeOrgFilters}
                    totalCount={orgList.totalCount}
                    members={org.members}
                  />
                }
                onImportRecording={() => setImportOpen(true)}
                scrollContainer={scroller}
                onOpenRecording={openRecording}
                recordingControl={
                  isDesktopShell() && <StartRecordingButton disabled={!micGranted} />
                }
                rowMenu={{
                  openFor: null,
                  onOpen: (recording, at) => recordingActions.current?.openMenu(recording, at),
                }}
                selection={
                  selection.active
                    ? {
                        intent: selection.intent,
                        selectedIds: selection.selectedIds,
                        onToggle: selection.toggle,
                      }
                    : undefined
                }
                selectionBar={
                  selection.active ? (
                    <SelectionBar
                      selection={selection}
                      recordings={list.recordings}
                      org={orgOptions}
                      removeRecording={list.removeRecording}
                      refresh={() => void list.refresh()}
                    />
                  ) : undefined
                }
              />
              <LibraryRecordingActions
                ref={recordingActions}
                org={orgOptions}
                removeRecording={list.removeRecording}
                updateRecordingTitle={list.updateRecordingTitle}
                refresh={() => void list.refresh()}
              />
            </>
          )}
          {view === "ask" && <AskMurvelTab />}
          {view === "tasks" && <TasksViewSlot recordings={list.recordings} />}
          {view === "settings" && (
            <SettingsViewSlot
              section={settingsSectionFromPath(location.pathname)}
              onBulkExport={() => setBulkExportOpen(true)}
            />
          )}
        </div>
        {view !== "ask" && (
          <div
            aria-hidden
            className="pointer-events-none absolute inset-x-0 bottom-0 h-12 bg-gradient-to-t from-white to-transparent"
          />
        )}
        {/* Bottom left: the recording pill takes the bottom right while a recording runs. */}
        <HelpMenu />
        {menuOpen && (
          <LibraryMenu
            items={LIBRARY_MENU_LABELS.map((label) => {
              const intent = intents[label];
              if (label === "Import Recording")
                return { label, onSelect: () => setImportOpen(true) };
              return intent ? { label, onSelect: () => selection.start(intent) } : { label };
            })}
            onClose={closeMenu}
          />
        )}
      </main>
      <RecorderSyncHost
        open={syncOpen}
        onOpenChange={setSyncOpen}
        onSyncComplete={() => void refresh()}
      />
      <MainCommandPalette
        view={view}
        recordings={list.recordings}
        recordingsLoading={list.isLoading}
        userId={userId}
        serverSearchUsable={serverSearchUsable}
        onOpenRecording={openRecording}
        renderActionItems={(search) => (
          <ActionItemsList
            externalSearchQuery={search}
            showHeader={false}
            showSearch={false}
            meetingTitles={meetingTitles}
          />
        )}
      />
      <UpdateDialog />
      <ImportAudioDialog isOpen={importOpen} onClose={() => setImportOpen(false)} />
      <BulkExportDialog
        recordings={list.recordings}
        isOpen={bulkExportOpen}
        onClose={() => setBulkExportOpen(false)}
      />
      <FileDropOverlay isDragging={isDraggingFiles} />
      {recording && (
        <>
          <RecordingPanel userId={userId} disabled={!micGranted} />
          <RecordingPill userId={userId} />
        </>
      )}
    </div>
  );
}
