import { useEffect, useRef } from "react";
import { useLocation } from "react-router";
import type { Analytics } from "../../../shared/analytics/analytics";
import { pageViewStep, type ShownScreen } from "../lib/page-views";

/** Records a screen view (and the exit of the screen before) on every change of path or query. */
export function usePageTracking(
  tracker: Pick<Analytics, "track">,
  options: { includeParams?: boolean } = {},
): void {
  const { pathname, search } = useLocation();
  const shown = useRef<ShownScreen | null>(null);
  const includeParams = options.includeParams ?? false;

  useEffect(() => {
    const step = pageViewStep(shown.current, {
      path: pathname,
      search,
      at: Date.now(),
      includeParams,
    });
    step.events.forEach(([event, properties]) => tracker.track(event, properties));
    shown.current = step.shown;
  }, [pathname, search, includeParams, tracker]);
}
