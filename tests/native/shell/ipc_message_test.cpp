#include "shell/ipc_message.hpp"

#include <gtest/gtest.h>

namespace {

TEST(IpcMessage, ParsesJsonAndBytesPayloads) {
  auto json = shell::parse_ipc_message(
      R"({"id":7,"cmd":"get_platform_info","key":"k","payload":{"kind":"json","data":{"a":1}}})",
      "k");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->id, 7);
  EXPECT_EQ(json->command, "get_platform_info");
  EXPECT_FALSE(json->payload.is_bytes);
  EXPECT_EQ(json->payload.json, (nlohmann::json{{"a", 1}}));

  auto bytes = shell::parse_ipc_message(
      R"({"id":8,"cmd":"x","key":"k","payload":{"kind":"bytes","data":"AQID"}})", "k");
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->payload.is_bytes);
  EXPECT_EQ(bytes->payload.bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(IpcMessage, RefusesMessagesWithoutTheKeyOrMalformed) {
  const char* cases[] = {
      R"({"id":1,"cmd":"x","key":"wrong","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":"x","payload":{"kind":"json","data":{}}})",
      R"({"id":"1","cmd":"x","key":"k","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":5,"key":"k","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"bytes","data":"***"}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"other"}})",
      R"(not json)",
      R"([1,2])",
  };
  for (const char* text : cases) EXPECT_FALSE(shell::parse_ipc_message(text, "k")) << text;
}

TEST(IpcMessage, SplitsPluginCommands) {
  auto split = shell::split_plugin_command("plugin:clipboard-manager|write_text");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->plugin, "clipboard-manager");
  EXPECT_EQ(split->command, "write_text");
  EXPECT_FALSE(shell::split_plugin_command("get_platform_info"));
  EXPECT_FALSE(shell::split_plugin_command("Plugin:x|y"));
}

TEST(IpcMessage, ScriptsCarryPayloadsAsAsciiJson) {
  auto script = shell::event_script("mic-audio-data", 3, {{"text", "a\u2028b</script>"}});
  EXPECT_EQ(script.find("\xE2\x80\xA8"), std::string::npos);
  EXPECT_NE(script.find("\\u2028"), std::string::npos);
  EXPECT_EQ(shell::resolve_script(5, false, "\"Command x not found\""),
            "window.__SHELL__&&window.__SHELL__.__resolve(5,false,\"Command x not found\");");
}

TEST(IpcMessage, BridgeScriptGetsLabelAndKeyAsLiterals) {
  auto script = shell::bridge_script("main\"", "abc");
  EXPECT_NE(script.find("var LABEL = \"main\\\"\";"), std::string::npos);
  EXPECT_NE(script.find("var KEY = \"abc\";"), std::string::npos);
  EXPECT_NE(shell::make_ipc_key(), shell::make_ipc_key());
}

}  // namespace
