import { useRef, useState } from "react";
import type { useEmailSignIn } from "../../hooks/useEmailSignIn";
import { CODE_LENGTH } from "../../lib/code-cells";
import { isEmailAddress } from "../../lib/email-address";
import { PillButton } from "../../../../shared/components/PillButton";
import { CodeCells, type CodeCellsHandle } from "./CodeCells";
import { DevicePicture, ErrorBox } from "./LoginDecorations";

type EmailFlow = ReturnType<typeof useEmailSignIn>;

function StageHeading({ title }: { title: string }) {
  return (
    <div className="space-y-3 text-center">
      <p className="flex items-center justify-center gap-2 text-sm font-medium text-neutral-500">
        Register your account with <DevicePicture />
      </p>
      <h1 className="font-serif text-[40px] leading-tight tracking-tight text-neutral-950">
        {title}
      </h1>
    </div>
  );
}

// "Go back" beside the stage's own action.
function StageActions(props: {
  onBack: () => void;
  label: string;
  loading: boolean;
  disabled: boolean;
  onClick: () => void;
}) {
  return (
    <div className="flex gap-3">
      <PillButton variant="secondary" fullWidth onClick={props.onBack}>
        Go back
      </PillButton>
      <PillButton
        fullWidth
        loading={props.loading}
        disabled={props.disabled}
        onClick={props.onClick}
      >
        {props.label}
      </PillButton>
    </div>
  );
}

export function EmailStage({ flow }: { flow: EmailFlow }) {
  const canSend = isEmailAddress(flow.email) && !flow.isSending && !flow.rateLimited;
  return (
    <>
      <StageHeading title="Enter your email" />
      <input
        type="email"
        aria-label="Email address"
        placeholder="you@company.com"
        // The stage holds this one field, and the user came here to type into it.
        // eslint-disable-next-line jsx-a11y-x/no-autofocus
        autoFocus
        value={flow.email}
        disabled={flow.isSending}
        onChange={(event) => flow.typeEmail(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && canSend) void flow.send();
        }}
        className="h-14 w-full rounded-2xl border border-neutral-200 bg-white px-5 text-base text-neutral-950 shadow-sm transition outline-none placeholder:text-neutral-400 focus:border-neutral-900 focus:ring-4 focus:ring-neutral-900/10 disabled:opacity-60"
      />
      <ErrorBox message={flow.error} />
      <StageActions
        onBack={flow.goBack}
        label="Send Code"
        loading={flow.isSending}
        disabled={!canSend}
        onClick={() => void flow.send()}
      />
    </>
  );
}

export function OtpStage({ flow }: { flow: EmailFlow }) {
  const cells = useRef<CodeCellsHandle>(null);
  const [code, setCode] = useState("");
  const submit = (value: string) => void flow.verify(value, () => cells.current?.reset());
  return (
    <>
      <StageHeading title="Enter OTP" />
      <CodeCells ref={cells} disabled={flow.isVerifying} onSubmit={submit} onChange={setCode} />
      <ErrorBox message={flow.error} />
      <StageActions
        onBack={flow.goBack}
        label="Verify"
        loading={flow.isVerifying}
        disabled={code.length !== CODE_LENGTH}
        onClick={() => submit(code)}
      />
      <p className="text-center text-sm text-neutral-500">
        Didn&apos;t receive the code?{" "}
        {flow.canResend ? (
          <button
            type="button"
            onClick={() => void flow.resend()}
            disabled={flow.isResending}
            className="font-medium text-neutral-900 underline underline-offset-2"
          >
            {flow.isResending ? "Sending..." : "Resend"}
          </button>
        ) : (
          <span className="tabular-nums">Resend in {flow.resendCountdown}s</span>
        )}
      </p>
    </>
  );
}
