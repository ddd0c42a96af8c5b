import { EXTERNAL_LINKS } from "../../../shared/config";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import type { SharedRecording } from "../api/get-shared-recording";

const openWebSite = () => void openExternalUrl(EXTERNAL_LINKS.website);

/** Only a picture from an https address is drawn; anything else could run or track. */
export function isDrawableProfileImage(url: unknown): url is string {
  if (typeof url !== "string") return false;
  try {
    return new URL(url).protocol === "https:";
  } catch {
    return false;
  }
}

function OwnerPicture({ owner }: { owner: NonNullable<SharedRecording["owner"]> }) {
  if (isDrawableProfileImage(owner.profileImageUrl)) {
    return (
      <img
        src={owner.profileImageUrl}
        alt=""
        referrerPolicy="no-referrer"
        data-testid="owner-picture"
        className="size-10 rounded-full object-cover"
      />
    );
  }
  const initial = owner.displayName?.trim().charAt(0).toUpperCase() || "?";
  return (
    <span
      data-testid="owner-initial"
      className="flex size-10 items-center justify-center rounded-full bg-neutral-900 text-sm font-semibold text-white"
    >
      {initial}
    </span>
  );
}

export function OwnerHeader({ owner }: { owner: SharedRecording["owner"] }) {
  return (
    <header className="flex items-center justify-between gap-4 border-b border-neutral-200 pb-4">
      <div className="flex min-w-0 items-center gap-3">
        {owner && <OwnerPicture owner={owner} />}
        <div className="min-w-0">
          {owner?.displayName && (
            <p className="truncate text-sm font-semibold text-neutral-900" data-testid="owner-name">
              {owner.displayName}
            </p>
          )}
          <p className="text-xs text-neutral-500">
            shared via{" "}
            <button type="button" onClick={openWebSite} className="font-medium underline">
              Murvel
            </button>
          </p>
        </div>
      </div>
      <button
        type="button"
        onClick={openWebSite}
        className="shrink-0 rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white"
      >
        Get your Murvel
      </button>
    </header>
  );
}

export function PromoCard() {
  return (
    <button
      type="button"
      onClick={openWebSite}
      className="mt-10 flex w-full items-center gap-5 rounded-3xl border border-neutral-200 bg-neutral-50 p-5 text-left hover:bg-neutral-100"
    >
      <img src="/murvel-promo.webp" alt="Murvel AI Device" className="h-24 w-36 rounded-xl" />
      <span className="flex flex-col gap-1">
        <span className="text-base font-semibold text-neutral-900">Murvel</span>
        <span className="text-sm font-medium text-neutral-700">Your Personal AI Assistant</span>
        <span className="text-xs text-neutral-500">
          Instant AI summaries, action items &amp; mind maps from any conversation. Reflect. Recall.
          Take action without lifting a finger.
        </span>
        <span className="mt-1 self-start rounded-full bg-neutral-900 px-3 py-1 text-xs font-medium text-white">
          Get your Murvel
        </span>
      </span>
    </button>
  );
}
