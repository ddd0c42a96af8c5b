import { API_BASE_URL } from "../config";
import { firebaseIdentity } from "../identity/firebase-identity";
import { analytics } from "../analytics";
import { NetworkRequester } from "./network-requester";
import { transport } from "./transport";

/** The app's one client of the backend. */
export const networkRequester = new NetworkRequester({
  baseUrl: API_BASE_URL,
  transport,
  identity: {
    hasUser: () => firebaseIdentity.currentUser() !== null,
    getIdToken: (force) => firebaseIdentity.getIdToken(force),
  },
  track: (event, properties) => analytics.track(event, properties),
});
