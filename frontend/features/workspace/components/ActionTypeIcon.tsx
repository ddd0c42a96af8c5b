import { useState } from "react";
import {
  CATEGORY_ICONS,
  categoryOfAction,
  PROVIDER_ICONS,
  type DefaultProviderByCategory,
} from "../lib/action-categories";

export interface ActionTypeIconProps {
  actionType: string | null | undefined;
  defaultProviderByCategory: DefaultProviderByCategory;
  size?: number;
}

export function ActionTypeIcon({
  actionType,
  defaultProviderByCategory,
  size = 48,
}: ActionTypeIconProps) {
  const category = categoryOfAction(actionType);
  const provider = defaultProviderByCategory[category];
  const preferred = (provider && PROVIDER_ICONS[provider]) || CATEGORY_ICONS[category];
  const [failed, setFailed] = useState<string | null>(null);
  const src = failed === preferred ? CATEGORY_ICONS[category] : preferred;
  return (
    <img
      src={src}
      alt={`${category} icon`}
      width={size}
      height={size}
      loading="lazy"
      className="shrink-0 rounded-lg"
      onError={() => setFailed(preferred)}
    />
  );
}
