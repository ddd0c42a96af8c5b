/*
 * Runs a context-building callback on a pthread of its own with a larger stack and turns the
 * outcome into a Result. The caller blocks in pthread_join, so the Job on its stack outlives the
 * worker, which fills in either the context or the failure text before the caller reads it.
 */
#include "context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace murvel {
namespace {

struct Job {
  const std::function<shell::Context()>* build;
  std::optional<shell::Context> context;
  std::string failure;
};

void* run_job(void* data) {
  auto* job = static_cast<Job*>(data);
  // Every exception becomes text in job.failure, so the caller learns of it after the join instead
  // of it leaving the thread function.
  try {
    job->context.emplace((*job->build)());
  } catch (const std::exception& error) {
    job->failure = error.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

}  // namespace

shell::Result<shell::Context> build_on_context_thread(
    const std::function<shell::Context()>& build) {
  Job job{&build, std::nullopt, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStackSize);
  pthread_t thread;
  int created = pthread_create(&thread, &attributes, &run_job, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    return shell::make_error(std::string("unable to create thread with 8MiB stack: ") +
                             std::strerror(created));
  }
  pthread_setname_np(thread, "context-creation");
  pthread_join(thread, nullptr);
  if (!job.context)
    return shell::make_error("generated context panicked during creation: " + job.failure);
  return std::move(*job.context);
}

}  // namespace murvel
