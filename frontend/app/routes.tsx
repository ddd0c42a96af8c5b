import { lazy, Suspense } from "react";
import { Navigate, Route, Routes, useParams } from "react-router";
import { RouteGuard } from "../features/permissions";
import { analytics } from "../shared/analytics";
import { LoginPage } from "../features/auth";
import { PageErrorBoundary } from "../shared/components/PageErrorBoundary";
import { UpdateDialog } from "../features/updates";

// Builds against the stand-ins carry a page for the desktop tests; other builds drop it whole.
const TEST_PAGES = import.meta.env.VITE_TEST_PAGES === "true";
const SummaryContentTestPage = TEST_PAGES
  ? lazy(() =>
      import("./test-pages/SummaryContentTestPage").then((m) => ({
        default: m.SummaryContentTestPage,
      })),
    )
  : null;
const MindMapTestPage = TEST_PAGES
  ? lazy(() => import("./test-pages/MindMapTestPage").then((m) => ({ default: m.MindMapTestPage })))
  : null;

const ExportsTestPage = TEST_PAGES
  ? lazy(() => import("./test-pages/ExportsTestPage").then((m) => ({ default: m.ExportsTestPage })))
  : null;

const LabelsTestPage = TEST_PAGES
  ? lazy(() => import("./test-pages/LabelsTestPage").then((m) => ({ default: m.LabelsTestPage })))
  : null;

// The login page is the first screen: every other page is fetched when its route is first
// shown, so the first paint waits only for the sign-in code.
const MainAppPage = lazy(() =>
  import("../features/home").then((m) => ({ default: m.MainAppPage })),
);
const OnboardingPage = lazy(() =>
  import("../features/permissions").then((m) => ({ default: m.OnboardingPage })),
);
const IntegrationCallbackPage = lazy(() =>
  import("../features/integration-callback").then((m) => ({
    default: m.IntegrationCallbackPage,
  })),
);

// The recording page brings the editor and the mind maps: loaded when first opened.
const RecordingDetailPage = lazy(() =>
  import("../features/recording-page").then((m) => ({ default: m.RecordingDetailPage })),
);

// Shared recordings are opened by people without the app's session: their own chunk.
const SharedRecordingByCodePage = lazy(() =>
  import("../features/shared-recording").then((m) => ({
    default: m.SharedRecordingByCodePage,
  })),
);
const SharedRecordingByTokenPage = lazy(() =>
  import("../features/shared-recording").then((m) => ({
    default: m.SharedRecordingByTokenPage,
  })),
);

function ShortShareLink() {
  const { code = "" } = useParams();
  // The code was decoded from the address; "/" or "?" in it must stay inside the one segment.
  return <Navigate to={code ? `/app/share/${encodeURIComponent(code)}` : "/app"} replace />;
}

const mainPage = (
  <RouteGuard requireSetupComplete>
    <PageErrorBoundary>
      <Suspense fallback={null}>
        <MainAppPage />
      </Suspense>
    </PageErrorBoundary>
  </RouteGuard>
);

// Pages of later parts (the library, recordings, Ask, tasks, settings and shared recordings)
// take their places here as they arrive.
export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<Navigate to="/login" replace />} />
      <Route path="/login" element={<LoginPage />} />
      <Route
        path="/onboarding"
        element={
          <RouteGuard>
            <Suspense fallback={null}>
              <OnboardingPage
                track={(e, p) => analytics.track(e, p)}
                updateDialog={<UpdateDialog />}
              />
            </Suspense>
          </RouteGuard>
        }
      />
      <Route path="/app" element={mainPage} />
      <Route path="/app/ask" element={mainPage} />
      <Route path="/app/ask/c/:sessionId" element={mainPage} />
      <Route path="/app/tasks" element={mainPage} />
      <Route path="/app/settings" element={mainPage} />
      <Route path="/app/settings/*" element={mainPage} />
      <Route
        path="/app/recordings/:recordingId"
        element={
          <RouteGuard requireSetupComplete>
            <PageErrorBoundary>
              <Suspense fallback={null}>
                <RecordingDetailPage />
              </Suspense>
            </PageErrorBoundary>
          </RouteGuard>
        }
      />
      <Route
        path="/oauth/callback"
        element={
          <Suspense fallback={null}>
            <IntegrationCallbackPage />
          </Suspense>
        }
      />
      <Route
        path="/app/share/:code"
        element={
          <Suspense fallback={null}>
            <SharedRecordingByCodePage />
          </Suspense>
        }
      />
      <Route path="/s/:code" element={<ShortShareLink />} />
      <Route path="/s" element={<Navigate to="/app" replace />} />
      <Route
        path="/shared/recording"
        element={
          <Suspense fallback={null}>
            <SharedRecordingByTokenPage />
          </Suspense>
        }
      />
      {SummaryContentTestPage && (
        <Route
          path="/test/summary-content"
          element={
            <Suspense fallback={null}>
              <SummaryContentTestPage />
            </Suspense>
          }
        />
      )}
      {MindMapTestPage && (
        <Route
          path="/test/mind-map"
          element={
            <Suspense fallback={null}>
              <MindMapTestPage />
            </Suspense>
          }
        />
      )}
      {ExportsTestPage && (
        <Route
          path="/test/exports"
          element={
            <Suspense fallback={null}>
              <ExportsTestPage />
            </Suspense>
          }
        />
      )}
      {LabelsTestPage && (
        <Route
          path="/test/labels"
          element={
            <Suspense fallback={null}>
              <LabelsTestPage />
            </Suspense>
          }
        />
      )}
      <Route path="*" element={null} />
    </Routes>
  );
}
