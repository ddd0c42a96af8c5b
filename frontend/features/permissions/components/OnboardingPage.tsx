import { getCurrentWindow, isDesktopShell } from "@shell";
import { AudioLines, Hand, Mic } from "lucide-react";
import { useEffect, type MouseEvent, type ReactNode } from "react";
import { useNavigate } from "react-router";
import { PillButton } from "../../../shared/components/PillButton";
import { isDragSpace } from "../../../shared/lib/drag-space";
import { useAuth } from "../../auth";
import { useOnboardingActions } from "../hooks/useOnboardingActions";
import { useOnboardingStart } from "../hooks/useOnboardingStart";
import { usePermissions } from "../hooks/usePermissions";
import { ONBOARDING_EVENTS, type TrackEvent } from "../lib/onboarding-events";
import {
  isOnboardingComplete,
  markOnboardingComplete,
} from "../../../shared/lib/onboarding-completion";
import { canContinue, onboardingCompletion } from "../lib/onboarding-rules";
import "./onboarding.css";
import {
  OnboardingPermissionRow,
  type OnboardingPermissionRowProps,
} from "./OnboardingPermissionRow";

// The page has no title bar, so its background moves the window.
function dragWindow(event: MouseEvent<HTMLElement>) {
  if (event.button !== 0 || !isDragSpace(event)) return;
  getCurrentWindow()
    .startDragging()
    .catch(() => undefined);
}

const ROWS: Omit<OnboardingPermissionRowProps, "onToggle" | "onRevoke">[] = [
  {
    type: "microphone",
    icon: <Mic className="size-5" />,
    title: "Allow Murvel to use your microphone",
    description: "Murvel needs mic access to record your meetings and conversations.",
  },
  {
    type: "accessibility",
    icon: <Hand className="size-5" />,
    title: "Allow Murvel to use accessibility features",
    description: "Enable global shortcuts to control recordings from anywhere.",
  },
];

export interface OnboardingPageProps {
  /** The app's analytics service. */
  track: TrackEvent;
  /** The in-app update card, shown over the page. */
  updateDialog?: ReactNode;
}

/** First-run setup at "/onboarding": the permissions Murvel works best with. */
export function OnboardingPage({ track, updateDialog }: OnboardingPageProps) {
  const navigate = useNavigate();
  const { user } = useAuth();
  const { permissions, platform, loading } = usePermissions();
  const { toggle, revoke } = useOnboardingActions(track);
  const desktop = isDesktopShell();
  const checked = useOnboardingStart(desktop && user !== null && !loading, track);
  const platformName = platform?.name;
  const continueAllowed = canContinue(permissions, platformName);
  const leaving = checked && isOnboardingComplete() && continueAllowed;

  useEffect(() => {
    if (!desktop || leaving) void navigate("/app", { replace: true });
  }, [desktop, leaving, navigate]);

  if (!desktop || !user || loading || !checked || leaving) return null;

  const finish = () => {
    track(ONBOARDING_EVENTS.ONBOARDING_COMPLETED, onboardingCompletion(permissions, platformName));
    markOnboardingComplete();
    void navigate("/app");
  };

  return (
    <>
      {/* The frameless window moves by its background, as by a title bar. */}
      {/* eslint-disable-next-line jsx-a11y-x/no-noninteractive-element-interactions */}
      <main
        onMouseDown={dragWindow}
        className="onboarding-backdrop relative flex min-h-full flex-1 flex-col items-center justify-center overflow-hidden px-6 py-12 select-none"
      >
        <div
          aria-hidden
          className="onboarding-glow pointer-events-none absolute inset-x-0 -bottom-16 h-80"
        />
        <div className="relative w-full max-w-[520px]">
          <div className="mb-8 flex justify-center">
            <span className="flex size-12 items-center justify-center rounded-2xl bg-gradient-to-b from-neutral-700 to-neutral-950 text-white shadow-[0_10px_24px_-8px_rgba(0,0,0,0.45),inset_0_1px_0_rgba(255,255,255,0.15)]">
              <AudioLines className="size-6" aria-hidden />
            </span>
          </div>
          <h1 className="text-center font-serif text-[44px] leading-[1.05] tracking-tight text-neutral-950">
            Let&apos;s set things up for you!
          </h1>
          <p className="mx-auto mt-4 max-w-[420px] text-center text-[15px] leading-relaxed text-neutral-600">
            Murvel works best when it can listen, assist, and understand what&apos;s happening
            around you.
          </p>
          <div className="mt-10 divide-y divide-neutral-200/70 rounded-[28px] border border-white/80 bg-white/70 p-2 shadow-[0_24px_60px_-28px_rgba(20,20,40,0.35)]">
            {ROWS.map((row) => (
              <OnboardingPermissionRow
                key={row.type}
                {...row}
                onToggle={(type) => void toggle(type)}
                onRevoke={(type) => void revoke(type)}
              />
            ))}
          </div>
          <div className="mt-8">
            <PillButton fullWidth disabled={!continueAllowed} onClick={finish}>
              Awesome! Go next.
            </PillButton>
          </div>
        </div>
      </main>
      {updateDialog}
    </>
  );
}
