#pragma once

#include <functional>
#include <string>

#include "../../app_handle.hpp"

namespace shell::plugins {

// A yes-or-no question for the user, such as whether to end something still running.
struct Question {
  std::string title;
  std::string message;
  std::string confirm_label;  // the choice that goes ahead
  std::string cancel_label;
};

// Shows the question, modal to the window with `parent_label` when it exists, and returns
// at once; `answered` runs on the UI thread with true when the user went ahead. UI thread
// only. Test builds answer from SHELL_TEST_QUESTION_ANSWER ("confirm" or "cancel") when set.
void ask_question(const AppPtr& app, const std::string& parent_label, const Question& question,
                  std::function<void(bool)> answered);

}  // namespace shell::plugins
