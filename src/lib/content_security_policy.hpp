#pragma once

#include <string>

#include "deployment_settings.hpp"

namespace murvel {

// The policy every page of the app carries: scripts only from our own origin (nothing
// inline), connections only to our origin and the configured outside services.
std::string content_security_policy(const DeploymentSettings& deployment);

}  // namespace murvel
