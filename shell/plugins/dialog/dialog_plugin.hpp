#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// The page's file dialogs: save {defaultPath?, filters?, title?} answers the chosen path
// or null; open {multiple?, directory?, defaultPath?, filters?, title?} answers a path, a
// list of paths with `multiple`, or null. What the user chose joins the file-system
// scope for this session (a file as itself, a folder with its contents), so the page can
// then write to it. The dialog never holds up the UI thread.
class DialogPlugin final : public Plugin {
 public:
  std::string name() const override { return "dialog"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
