#include "lib/stand_ins_plugin.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_env.hpp"

namespace {

using testing_support::env_of;

TEST(StandInsPlugin, NamesOnlyALoopbackPortToThePages) {
  auto unset = murvel::stand_ins_page_script(env_of({}));
  ASSERT_TRUE(unset);
  EXPECT_FALSE(*unset);
  auto empty = murvel::stand_ins_page_script(env_of({{"MURVEL_TEST_STAND_INS", ""}}));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(*empty);

  auto given =
      murvel::stand_ins_page_script(env_of({{"MURVEL_TEST_STAND_INS", "127.0.0.1:47901"}}));
  ASSERT_TRUE(given);
  ASSERT_TRUE(*given);
  EXPECT_EQ(**given,
            "Object.defineProperty(window,\"__MURVEL_STAND_INS__\",{value:\"127.0.0.1:47901\"});");

  // The value is pasted into a script: nothing but digits after the loopback host.
  for (std::string bad : {"127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536",
                          "127.0.0.1:80a", "127.0.0.1:1\"});alert(1);//", "10.0.0.1:47901",
                          "http://127.0.0.1:47901", "127.0.0.1:-1", "127.0.0.1:000080"}) {
    auto refused = murvel::stand_ins_page_script(env_of({{"MURVEL_TEST_STAND_INS", bad}}));
    EXPECT_FALSE(refused) << bad;
    if (!refused) {
      EXPECT_NE(refused.error().find("127.0.0.1:<port>"), std::string::npos) << bad;
    }
  }
}

TEST(StandInsPlugin, AWrongAddressEndsTheStart) {
  murvel::StandInsPlugin plugin(env_of({{"MURVEL_TEST_STAND_INS", "example.com:80"}}));
  // Both arguments are null here, so the result depends only on the address check.
  EXPECT_FALSE(plugin.initialize(nullptr, nullptr));
  EXPECT_TRUE(plugin.page_scripts().empty());

  murvel::StandInsPlugin given(env_of({{"MURVEL_TEST_STAND_INS", "127.0.0.1:47901"}}));
  EXPECT_TRUE(given.initialize(nullptr, nullptr));
  EXPECT_EQ(given.page_scripts().size(), 1u);
}

}  // namespace
