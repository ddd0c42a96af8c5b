import { isDesktopShell } from "@shell";
import { QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { BrowserRouter, HashRouter } from "react-router";
import { UploadQueueWorkerHost } from "../features/uploads";
import { PermissionsProvider } from "../permissions/components/PermissionsProvider";
import { AnalyticsProvider, initFeatureFlags, PageTracking } from "./analytics";
import { MenuViewTasksListener } from "./chrome/components/MenuViewTasksListener";
import { SearchProvider } from "./chrome/components/SearchProvider";
import { SidebarProvider } from "./chrome/components/SidebarProvider";
import { TitleBarControlsProvider } from "./chrome/components/TitleBarControlsProvider";
import { AccountProfileProvider } from "./components/AccountProfileProvider";
import { AuthProvider } from "./components/AuthProvider";
import { TitleBarGate } from "./components/TitleBarGate";
import { ToastHost } from "./components/ToastHost";
import { WindowFrame } from "./components/WindowFrame";
import { useDesktopEditingShortcuts } from "./hooks/useDesktopEditingShortcuts";
import type { Identity } from "./identity/identity";
import { ServerNotificationSync } from "./notifications/components/ServerNotificationSync";
import { queryClient } from "./query-client";
import { AppRoutes } from "./routes";

initFeatureFlags();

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
          <AuthProvider identity={identity}>
            <AccountProfileProvider>
              <PermissionsProvider>
                <SearchProvider>
                  <UploadQueueWorkerHost />
                  <TitleBarControlsProvider>
                    <SidebarProvider>
                      <ToastHost />
                      <ServerNotificationSync />
                      <WindowFrame>
                        <TitleBarGate />
                        <AppRoutes />
                      </WindowFrame>
                    </SidebarProvider>
                  </TitleBarControlsProvider>
                </SearchProvider>
              </PermissionsProvider>
            </AccountProfileProvider>
          </AuthProvider>
        </Router>
      </AnalyticsProvider>
    </QueryClientProvider>
  );
}
