import { useNavigate } from "react-router";
import { PillButton } from "./PillButton";

/**
 * The last step of first-run setup: marks onboarding finished and enters the app. The
 * permission steps before it come with the onboarding flow.
 */
export function WelcomePage() {
  const navigate = useNavigate();
  const finish = () => {
    localStorage.setItem("hasCompletedOnboarding", "true");
    void navigate("/app", { replace: true });
  };
  return (
    <main className="login-backdrop-email flex flex-1 items-center justify-center px-6">
      <div className="w-full max-w-[420px] space-y-6 text-center">
        <h1 className="font-serif text-[44px] leading-tight text-neutral-950">
          You&apos;re all set
        </h1>
        <p className="text-neutral-600">Murvel is ready to capture your conversations.</p>
        <PillButton fullWidth onClick={finish}>
          Continue
        </PillButton>
      </div>
    </main>
  );
}
