/*
 * Checks that shell::Builder keeps plugins in registration order, with a later plugin of the same
 * name dropping the old one and taking a place at the end. It also checks that a shell::Invocation
 * sends exactly one answer through its reply callback, and rejects on its own when destroyed
 * unanswered.
 */
#include "shell/builder.hpp"

#include <gtest/gtest.h>

namespace {

// tag tells apart plugins sharing a name, so the test sees which instance survived.
class NamedPlugin final : public shell::Plugin {
 public:
  NamedPlugin(std::string name, int tag) : name_(std::move(name)), tag(tag) {}
  std::string name() const override { return name_; }
  void invoke(const std::string&, const shell::InvocationPtr&, const shell::Grant&) override {}
  std::string name_;
  int tag;
};

TEST(Builder, KeepsRegistrationOrderAndReplacesByName) {
  shell::Builder builder;
  builder.plugin(std::make_unique<NamedPlugin>("fs", 1))
      .plugin(std::make_unique<NamedPlugin>("http", 2))
      .plugin(std::make_unique<NamedPlugin>("sql", 3))
      .plugin(std::make_unique<NamedPlugin>("fs", 4));
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& plugin : builder.plugins()) {
    seen.emplace_back(plugin->name(), static_cast<NamedPlugin&>(*plugin).tag);
  }
  // The first fs, tag 1, is gone; its replacement, tag 4, sits last rather than in the first slot.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"http", 2}, {"sql", 3}, {"fs", 4}}));
}

TEST(Invocation, TakesExactlyOneAnswerAndAnswersWhenDropped) {
  std::vector<std::pair<bool, nlohmann::json>> answers;
  auto reply = [&](bool ok, std::string json) {
    answers.emplace_back(ok, nlohmann::json::parse(json));
  };
  {
    shell::Invocation call("x", {}, {}, nullptr, reply);
    call.resolve(1);
    // Ignored: only the first answer reaches reply.
    call.reject("late");
  }
  { shell::Invocation dropped("forgotten", {}, {}, nullptr, reply); }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], (std::pair<bool, nlohmann::json>{true, 1}));
  EXPECT_FALSE(answers[1].first);
  EXPECT_EQ(answers[1].second, "Command forgotten was dropped without an answer");
}

}  // namespace
