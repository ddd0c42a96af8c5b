import { isDesktopShell } from "@shell";
import { useEffect } from "react";
import { useNavigate } from "react-router";
import { isOnboardingComplete } from "../../../../shared/lib/onboarding-completion";
import { useAuth } from "../../hooks/useAuth";
import { useEmailSignIn } from "../../hooks/useEmailSignIn";
import { useProviderSignIn } from "../../hooks/useProviderSignIn";
import { classNames } from "../../../../shared/lib/class-names";
import { UpdateDialog } from "../../../updates";
import { EmailStage, OtpStage } from "./EmailStages";
import { LoginFooter } from "./LoginFooter";
import { ProviderStage } from "./ProviderStage";
import { wasSignedIn } from "../../lib/session-hint";

/** Where a signed-in user goes from here: desktop users finish onboarding first. */
function destinationAfterSignIn(desktop: boolean): string {
  return !desktop || isOnboardingComplete() ? "/app" : "/onboarding";
}

export function LoginPage() {
  const { user, loading, error } = useAuth();
  const navigate = useNavigate();
  const provider = useProviderSignIn();
  const flow = useEmailSignIn();

  useEffect(() => {
    if (user) void navigate(destinationAfterSignIn(isDesktopShell()), { replace: true });
  }, [user, navigate]);

  // The buttons do not wait for the identity service to start: a sign-in started meanwhile
  // waits for it itself.
  if (user || (loading && wasSignedIn())) return null;

  return (
    <main
      className={classNames(
        "relative flex min-h-full flex-1 items-center justify-center overflow-auto px-6 py-12",
        flow.stage === "login" ? "login-backdrop" : "login-backdrop-email",
      )}
    >
      <div className="relative w-full max-w-[420px] space-y-8">
        {flow.stage === "login" && (
          <ProviderStage
            signingIn={provider.signingIn}
            error={provider.localError ?? error}
            manualAddress={provider.manualAddress}
            onProvider={(name) => void provider.start(name)}
            onEmail={flow.chooseEmail}
          />
        )}
        {flow.stage === "email" && <EmailStage flow={flow} />}
        {flow.stage === "otp" && <OtpStage flow={flow} />}
        <LoginFooter />
      </div>
      {flow.stage === "login" && <UpdateDialog />}
    </main>
  );
}
