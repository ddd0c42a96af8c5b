import { API_BASE_URL } from "../../../shared/config";
import { firebaseIdentity } from "../../../shared/identity/firebase-identity";
import { streamAskMessageWith, type StreamAskMessageArgs } from "./stream-ask-message";
import { streamTransport } from "./stream-transport";

/** The answer stream with the app's backend and identity; the token is asked for each time. */
export function streamAskMessage(args: StreamAskMessageArgs): Promise<void> {
  return streamAskMessageWith(
    {
      baseUrl: API_BASE_URL,
      fetch: streamTransport,
      idToken: async () =>
        firebaseIdentity.currentUser() ? firebaseIdentity.getIdToken(false) : null,
    },
    args,
  );
}
