import { isDesktopShell } from "@shell";
import { QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { BrowserRouter, HashRouter } from "react-router";
import { DesktopRecording } from "../features/recording";
import { DeviceSyncProvider } from "../features/recorder-sync";
import { RecorderTitleBarGate } from "./RecorderTitleBarGate";
import { UploadProvider, UploadQueueWorkerHost } from "../features/uploads";
import { PermissionsProvider } from "../features/permissions";
import { AnalyticsProvider, PageTracking } from "../features/analytics";
import {
  MenuViewTasksListener,
  SearchProvider,
  SidebarProvider,
  TitleBarControlsProvider,
  useDesktopEditingShortcuts,
  WindowFrame,
} from "../features/chrome";
import { AccountProfileProvider, AuthProvider } from "../features/auth";
import { AskMurvelProvider } from "../features/ask";
import { BulkExportProvider } from "../features/exports";
import type { Identity } from "../shared/identity/identity";
import { ServerNotificationSync } from "../features/notifications";
import { DesktopMeetingDetection, MeetingPromptFlow } from "../features/windows";
import { ToastHost } from "../shared/components/ToastHost";
import { queryClient } from "../shared/query/query-client";
import { RecordingStatusProvider } from "../shared/recording-status";
import { AppRoutes } from "./routes";

// The desktop page is one file served from the app's own scheme, so routes live after "#".
function Router({ children }: { children: ReactNode }) {
  return isDesktopShell() ? (
    <HashRouter>{children}</HashRouter>
  ) : (
    <BrowserRouter>{children}</BrowserRouter>
  );
}

/** The main window's root. The providers of later parts join the stack in their places. */
export function App({ identity }: { identity?: Identity }) {
  useDesktopEditingShortcuts();
  return (
    <QueryClientProvider client={queryClient}>
      <AnalyticsProvider>
        <Router>
          <MenuViewTasksListener />
          <PageTracking />
          {/* Above the session: signing out asks whether a recording is running. */}
          <RecordingStatusProvider>
            <AuthProvider identity={identity}>
              <AccountProfileProvider>
                <PermissionsProvider>
                  <DesktopMeetingDetection>
                    <DesktopRecording>
                      <MeetingPromptFlow />
                      <SearchProvider>
                        <UploadQueueWorkerHost />
                        <DeviceSyncProvider>
                          <TitleBarControlsProvider>
                            <SidebarProvider>
                              <ToastHost />
                              <ServerNotificationSync />
                              {/* Around the frame: the palette and every page read it, and an
                                answer keeps streaming while another page shows. */}
                              <AskMurvelProvider>
                                <WindowFrame>
                                  <RecorderTitleBarGate />
                                  <UploadProvider>
                                    <BulkExportProvider>
                                      <AppRoutes />
                                    </BulkExportProvider>
                                  </UploadProvider>
                                </WindowFrame>
                              </AskMurvelProvider>
                            </SidebarProvider>
                          </TitleBarControlsProvider>
                        </DeviceSyncProvider>
                      </SearchProvider>
                    </DesktopRecording>
                  </DesktopMeetingDetection>
                </PermissionsProvider>
              </AccountProfileProvider>
            </AuthProvider>
          </RecordingStatusProvider>
        </Router>
      </AnalyticsProvider>
    </QueryClientProvider>
  );
}
