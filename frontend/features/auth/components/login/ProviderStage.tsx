import { Mail } from "lucide-react";
import type { DesktopProvider } from "../../api/desktop-sign-in";
import { PillButton } from "../../../../shared/components/PillButton";
import { AppleIcon, GoogleIcon } from "./BrandIcons";
import { ErrorBox, RecordingPill } from "./LoginDecorations";
import { ManualAddress } from "./ManualAddress";

interface ProviderStageProps {
  signingIn: DesktopProvider | null;
  error: string | null;
  manualAddress: string | null;
  onProvider(provider: DesktopProvider): void;
  onEmail(): void;
}

export function ProviderStage({
  signingIn,
  error,
  manualAddress,
  onProvider,
  onEmail,
}: ProviderStageProps) {
  const busy = signingIn !== null;
  return (
    <>
      <div className="flex justify-center">
        <RecordingPill />
      </div>
      <div className="space-y-4 text-center">
        <p className="text-sm font-medium tracking-wide text-neutral-500">Say hello to Murvel</p>
        <h1 className="font-serif text-[44px] leading-[1.05] tracking-tight text-neutral-950">
          Capture your mind, reflect,
          <br />
          <span className="italic">&amp; take actions with ease</span>
        </h1>
      </div>
      <div className="space-y-3">
        <PillButton
          fullWidth
          icon={<GoogleIcon />}
          loading={signingIn === "google"}
          disabled={busy}
          onClick={() => onProvider("google")}
        >
          Continue with Google
        </PillButton>
        <PillButton
          fullWidth
          variant="outlined"
          icon={<AppleIcon />}
          loading={signingIn === "apple"}
          disabled={busy}
          onClick={() => onProvider("apple")}
        >
          Continue with Apple
        </PillButton>
        <PillButton
          fullWidth
          variant="secondary"
          icon={<Mail className="size-[18px]" aria-hidden />}
          disabled={busy}
          onClick={onEmail}
        >
          Via Email
        </PillButton>
      </div>
      <ErrorBox message={error} />
      {manualAddress && <ManualAddress address={manualAddress} />}
    </>
  );
}
