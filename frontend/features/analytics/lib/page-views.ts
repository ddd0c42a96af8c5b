import type { AnalyticsProperties } from "../../../shared/analytics/analytics-client";
import { ANALYTICS_EVENTS } from "../../../shared/analytics/events";
import { screenNameForPath } from "./screen-names";

export interface ShownScreen {
  name: string;
  enteredAt: number;
}

export interface PageView {
  path: string;
  /** The address's query, with or without its "?". */
  search: string;
  at: number;
  includeParams: boolean;
}

export interface PageViewStep {
  events: Array<[event: string, properties: AnalyticsProperties]>;
  shown: ShownScreen;
}

/**
 * The events one route change records: leaving the previous screen when the name changes, then
 * viewing the new one. The time on a screen restarts with every change, even to the same name.
 */
export function pageViewStep(previous: ShownScreen | null, view: PageView): PageViewStep {
  const name = screenNameForPath(view.path);
  const events: PageViewStep["events"] = [];
  if (previous && previous.name !== name) {
    events.push([
      ANALYTICS_EVENTS.SCREEN_EXIT,
      { screen_name: previous.name, time_on_screen_ms: view.at - previous.enteredAt },
    ]);
  }
  const params = new URLSearchParams(view.search);
  events.push([
    ANALYTICS_EVENTS.SCREEN_VIEWED,
    {
      screen_name: name,
      path: view.path,
      ...(previous ? { previous_screen: previous.name } : {}),
      ...(view.includeParams && params.size > 0 ? { params: Object.fromEntries(params) } : {}),
    },
  ]);
  return { events, shown: { name, enteredAt: view.at } };
}
