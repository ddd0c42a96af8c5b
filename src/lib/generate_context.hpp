#pragma once

#include "shell/context.hpp"

namespace murvel {

// Builds the whole compiled-in context: configuration, capability set and scopes, the
// embedded front end and its content-security policy. Throws when the compiled-in
// data is malformed; the start then ends with code 101.
shell::Context generate_context();

// The body of the context thread: generate_context, once, result unchanged.
shell::Context context_thread_main();

}  // namespace murvel
