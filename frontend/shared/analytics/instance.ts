import { Analytics } from "./analytics";

/** The page's analytics, started as soon as this module loads. */
export const analytics = Analytics.getInstance();
analytics.initialize();
