import { Analytics } from "./lib/analytics";

/** The page's analytics, started as soon as this module loads. */
export const analytics = Analytics.getInstance();
analytics.initialize();
