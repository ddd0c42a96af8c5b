import { useState } from "react";

/** A provider's logo, or its initial when the image is not among the app's assets. */
export function ProviderLogo({
  src,
  label,
  size = 24,
}: {
  src: string;
  label: string;
  size?: number;
}) {
  const [failed, setFailed] = useState(false);
  if (failed) {
    return (
      <span
        style={{ width: size, height: size }}
        className="flex items-center justify-center rounded bg-neutral-200 text-xs font-semibold"
        aria-hidden
      >
        {label[0]}
      </span>
    );
  }
  return (
    <img
      src={src}
      alt=""
      width={size}
      height={size}
      className="rounded"
      onError={() => setFailed(true)}
    />
  );
}
