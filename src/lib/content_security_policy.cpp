#include "content_security_policy.hpp"

namespace murvel {

std::string content_security_policy(const DeploymentSettings& deployment) {
  std::string storage = "https://*." + deployment.object_storage_domain;
  std::string cloud = "https://*." + deployment.cloud_domain;
  // The identity web SDK signs in and refreshes tokens from the page itself, and the
  // document database streams the user's notifications.
  std::string identity =
      "https://identitytoolkit.googleapis.com https://securetoken.googleapis.com "
      "https://firestore.googleapis.com";
  // The live transcript streams from the page to the speech-to-text service; usage events go
  // to the analytics service, which need not live under the cloud domain.
  std::string connect = "'self' " + deployment.api_origin + " " + cloud + " " + storage + " " +
                        identity + " " + deployment.speech_to_text_origin + " " +
                        deployment.analytics_origin;
  return "default-src 'self'; "
         // WebAssembly (the animation runtime) may compile; script eval stays refused.
         "script-src 'self' 'wasm-unsafe-eval'; "
         "style-src 'self'; "
         "img-src 'self' data: blob: https:; "
         "font-src 'self' data:; "
         "media-src 'self' blob: data:; "
         "connect-src " +
         connect +
         "; "
         "object-src 'none'; "
         "base-uri 'self'; "
         "form-action 'none'; "
         "frame-ancestors 'none'";
}

}  // namespace murvel
