import { Analytics } from "./analytics";

/** The page's analytics. The root's provider starts it; until then events are dropped. */
export const analytics = Analytics.getInstance();
