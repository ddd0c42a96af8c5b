/*
 * Checks that build_on_context_thread runs its builder on a thread other than the caller's, with a
 * stack of at least kContextStackSize, and hands back the Context the builder returned. It also
 * checks that an exception thrown inside the builder comes back as an error string carrying both a
 * fixed phrase and the exception's own message.
 */
#include "lib/context_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

namespace {

TEST(ContextThread, BuildsOnAThreadWithAnEightMegabyteStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  auto caller = pthread_self();
  auto result = murvel::build_on_context_thread([&] {
    pthread_attr_t attributes;
    // pthread_getattr_np is a glibc extension that reports the running thread's actual attributes;
    // it is called inside the builder so the size read is that of the context thread.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    other_thread = !pthread_equal(caller, pthread_self());
    shell::Context context;
    context.config.identifier = "built";
    return context;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->config.identifier, "built");
  EXPECT_TRUE(other_thread);
  // The check is GE rather than EQ because the reported stack size may exceed the requested one.
  EXPECT_GE(stack, murvel::kContextStackSize);
}

TEST(ContextThread, AFailureInsideBecomesAnError) {
  auto result = murvel::build_on_context_thread(
      []() -> shell::Context { throw std::runtime_error("bad configuration"); });
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("generated context panicked during creation"), std::string::npos);
  EXPECT_NE(result.error().find("bad configuration"), std::string::npos);
}

}  // namespace
