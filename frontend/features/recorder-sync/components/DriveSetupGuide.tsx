import { Cable, FolderSearch, Settings, type LucideIcon } from "lucide-react";
import { useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";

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
    <ModalFrame title={title} onClose={close}>
      <div className="mb-4 flex h-32 items-center justify-center rounded-xl bg-neutral-100">
        <Icon className="size-12 text-neutral-700" aria-hidden />
      </div>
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
    </ModalFrame>
  );
}
