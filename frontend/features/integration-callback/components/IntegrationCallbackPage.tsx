import { isDesktopShell } from "@shell";
import { CircleAlert, CircleCheck, LoaderCircle } from "lucide-react";
import type { ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { exchangeIntegrationCode } from "../api/exchange-integration-code";
import { INTEGRATIONS_SETTINGS_PATH } from "../lib/callback-hand-over";
import {
  useIntegrationCallback,
  type IntegrationCallbackDependencies,
} from "../hooks/useIntegrationCallback";

const productDependencies: IntegrationCallbackDependencies = {
  exchange: exchangeIntegrationCode,
  openAddress: (address) => window.location.assign(address),
};

/** The page an integration's authorisation returns to ("/oauth/callback"). */
export function IntegrationCallbackPage({
  dependencies = productDependencies,
}: {
  dependencies?: IntegrationCallbackDependencies;
}) {
  const { search } = useLocation();
  const navigate = useNavigate();
  const { status, error, deepLink } = useIntegrationCallback(search, dependencies);

  if (status === "error") {
    return (
      <Panel
        icon={<CircleAlert className="size-6 text-rose-500" aria-hidden />}
        heading="Something went wrong"
      >
        <p>{error ?? "Please go back to the app and try again."}</p>
        <button
          type="button"
          onClick={() => void navigate(INTEGRATIONS_SETTINGS_PATH)}
          className="mt-4 rounded-full bg-neutral-900 px-5 py-2.5 text-sm font-medium text-white transition-colors hover:bg-neutral-700"
        >
          Back to Integrations
        </button>
      </Panel>
    );
  }
  if (status === "exchanging" || (status === "redirecting" && !isDesktopShell())) {
    return (
      <Panel
        icon={<LoaderCircle className="size-6 animate-spin text-neutral-500" aria-hidden />}
        heading="Connecting your account..."
      >
        <p>Please wait while we finish setting things up.</p>
      </Panel>
    );
  }
  return (
    <Panel
      icon={<CircleCheck className="size-6 text-emerald-500" aria-hidden />}
      heading="Authorization successful"
    >
      <p>Redirecting to Murvel app...</p>
      {deepLink && (
        <p>
          If the app doesn&apos;t open automatically,{" "}
          <a href={deepLink} className="font-medium text-neutral-900 underline underline-offset-2">
            click here
          </a>
          .
        </p>
      )}
      <p className="text-neutral-400">You can close this tab after the app opens.</p>
    </Panel>
  );
}

function Panel({
  icon,
  heading,
  children,
}: {
  icon: ReactNode;
  heading: string;
  children: ReactNode;
}) {
  return (
    <main className="flex min-h-full flex-1 items-center justify-center bg-white px-6">
      <div className="flex max-w-sm flex-col items-center gap-2 text-center text-[15px] leading-6 text-neutral-600">
        <div className="mb-2 flex size-12 items-center justify-center rounded-full bg-neutral-100">
          {icon}
        </div>
        <h1 className="font-serif text-3xl text-neutral-950">{heading}</h1>
        {children}
      </div>
    </main>
  );
}
