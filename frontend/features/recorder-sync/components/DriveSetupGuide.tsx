import { Cable, FolderSearch, Settings, X, type LucideIcon } from "lucide-react";
import { useState } from "react";

interface GuideStep {
  icon: LucideIcon;
  title: string;
  lines: [string, string];
}

const STEPS: GuideStep[] = [
  {
    icon: Settings,
    title: "Enable Murvel Web Sync!",
    lines: [
      "In your Murvel app, go to Settings → Murvel Web Sync and turn it on.",
      "This lets your Murvel connect securely to the web for syncing and management.",
    ],
  },
  {
    icon: Cable,
    title: "Before you begin syncing, connect your Murvel.",
    lines: [
      "Plug your Murvel device into your laptop using the USB cable.",
      "Keep it connected throughout setup, this helps your device link securely with Murvel Web.",
    ],
  },
  {
    icon: FolderSearch,
    title: "Sync your memories effortlessly",
    lines: [
      "Once your device is connected and sync is enabled, you'll see your recordings appear here, just like a Finder view.",
      "Select your Murvel drive (you can choose the root folder or the RECORD folder directly). We'll automatically find your recordings.",
    ],
  },
];

export interface DriveSetupGuideProps {
  isOpen: boolean;
  onClose(): void;
  onComplete(): void;
}

/** Shown when a sync is asked for while no recorder is connected. */
export function DriveSetupGuide({ isOpen, onClose, onComplete }: DriveSetupGuideProps) {
  const [step, setStep] = useState(0);
  if (!isOpen) return null;
  const close = () => {
    setStep(0);
    onClose();
  };
  const last = step === STEPS.length - 1;
  const { icon: Icon, title, lines } = STEPS[step]!;
  return (
    // A click beside the guide closes it, as its close button does for the keyboard.
    // eslint-disable-next-line jsx-a11y-x/click-events-have-key-events, jsx-a11y-x/no-static-element-interactions
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/30"
      onClick={close}
    >
      {/* Only keeps a click inside the guide from reaching the backdrop. */}
      {/* eslint-disable-next-line jsx-a11y-x/click-events-have-key-events, jsx-a11y-x/no-noninteractive-element-interactions */}
      <section
        role="dialog"
        aria-modal="true"
        aria-labelledby="drive-setup-guide-title"
        className="relative w-full max-w-md rounded-2xl bg-white p-6 shadow-xl"
        onClick={(event) => event.stopPropagation()}
      >
        <button
          type="button"
          aria-label="Close"
          className="absolute top-3 right-3 rounded-lg p-1.5"
          onClick={close}
        >
          <X className="size-4" aria-hidden />
        </button>
        <div className="mb-4 flex h-32 items-center justify-center rounded-xl bg-neutral-100">
          <Icon className="size-12 text-neutral-700" aria-hidden />
        </div>
        <h2 id="drive-setup-guide-title" className="text-lg font-semibold text-neutral-900">
          {title}
        </h2>
        {lines.map((line) => (
          <p key={line} className="mt-2 text-sm text-neutral-600">
            {line}
          </p>
        ))}
        <div className="mt-6 flex justify-end gap-2">
          {step > 0 && (
            <button
              type="button"
              className="rounded-full px-4 py-1.5 text-sm"
              onClick={() => setStep(step - 1)}
            >
              Back
            </button>
          )}
          <button
            type="button"
            className="rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white"
            onClick={() => {
              if (!last) return setStep(step + 1);
              onComplete();
              onClose();
              setStep(0);
            }}
          >
            {last ? "Start Setup" : "Next"}
          </button>
        </div>
      </section>
    </div>
  );
}
