import { EXTERNAL_LINKS } from "../../../../shared/config";
import { openExternalUrl } from "../../../../shared/lib/open-external-url";

export function LoginFooter() {
  return (
    <p className="text-center text-xs text-neutral-500">
      By proceeding your agree to{" "}
      <button
        type="button"
        onClick={() => void openExternalUrl(EXTERNAL_LINKS.termsOfUseWeb)}
        className="font-medium text-neutral-800 underline underline-offset-2 hover:text-neutral-950"
      >
        terms &amp; conditions
      </button>
    </p>
  );
}
