/*
 * Checks shell::parse_ipc_message, which accepts a message only when it carries the expected key,
 * a numeric id, a string cmd and a payload of kind json or base64 bytes. It also checks
 * shell::parse_limited_json and json_nesting_depth, the split of plugin:name|command strings, and
 * the scripts that carry answers and events back to the page.
 */
#include "shell/ipc_message.hpp"

#include <gtest/gtest.h>

#include "shell/limited_json.hpp"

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
  // nested(d) puts d array levels inside the message object and its payload object, so the text is
  // d + 2 levels deep.
  auto nested = [](std::size_t depth) {
    return R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"json","data":)" +
           std::string(depth, '[') + std::string(depth, ']') + "}}";
  };
  // nested(300) is refused while nested(200) below passes, so the limit lies between 202 and 301
  // levels; the other cases break one field's type, the key or the JSON itself.
  const std::string cases[] = {
      nested(100000),
      nested(300),
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":7,"data":{}}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":{"json":1},"data":{}}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":null}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"bytes","data":5}})",
      R"({"id":1,"cmd":"x","key":"k","payload":[]})",
      R"({"id":1e400,"cmd":"x","key":"k","payload":{"kind":"json"}})",
      R"({"id":1,"cmd":"x","key":7,"payload":{"kind":"json"}})",
      "1",
      "[]",
      "null",
      "",
      R"({"id":1,"cmd":"x","key":"wrong","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":"x","payload":{"kind":"json","data":{}}})",
      R"({"id":"1","cmd":"x","key":"k","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":5,"key":"k","payload":{"kind":"json","data":{}}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"bytes","data":"***"}})",
      R"({"id":1,"cmd":"x","key":"k","payload":{"kind":"other"}})",
      R"(not json)",
      R"([1,2])",
  };
  for (const auto& text : cases) {
    auto parsed = shell::parse_ipc_message(text, "k");
    ASSERT_FALSE(parsed) << text.substr(0, 80);
    // Every refusal uses one of two texts, keeping a bad key apart from a bad shape.
    EXPECT_TRUE(parsed.error() == "malformed IPC message" ||
                parsed.error() == "IPC message without a valid key")
        << parsed.error();
  }
  // Nesting that real calls use still passes.
  EXPECT_TRUE(shell::parse_ipc_message(nested(200), "k"));
}

TEST(LimitedJson, CountsNestingOutsideStringsOnly) {
  struct Case {
    std::string text;
    std::size_t depth;
  };
  // Depth is the highest count of open brackets; brackets inside strings don't count, an escaped
  // quote keeps the string open, an escaped backslash lets it close, and stray closers never push
  // the count below zero, so "]]]][[" gives 2.
  const Case cases[] = {
      {"1", 0},
      {"[]", 1},
      {R"({"a":[{"b":[]}]})", 4},
      {R"(["[[[[", "\"[[["])", 1},
      {R"({"k":"\\"}[[)", 2},
      {"]]]][[", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::json_nesting_depth(c.text, 100), c.depth) << c.text;
  // Counting stops one past the limit, so 100000 openers with a limit of 10 report 11.
  EXPECT_EQ(shell::json_nesting_depth(std::string(100000, '['), 10), 11u);

  // The limits are bytes, then depth: "[1,2,3]" is 7 bytes against 5, "[[[]]]" is 3 levels against
  // 2, and 1e400 overflows a double, so it is not valid JSON.
  auto big = shell::parse_limited_json("[1,2,3]", {5, 10});
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error(), "larger than 5 bytes");
  auto deep = shell::parse_limited_json("[[[]]]", {100, 2});
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error(), "nested deeper than 2 levels");
  auto huge = shell::parse_limited_json("[1e400]", {100, 2});
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error(), "not valid JSON");
  EXPECT_TRUE(shell::parse_limited_json("[[]]", {100, 2}));
}

TEST(IpcMessage, SplitsPluginCommands) {
  auto split = shell::split_plugin_command("plugin:clipboard-manager|write_text");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->plugin, "clipboard-manager");
  EXPECT_EQ(split->command, "write_text");
  EXPECT_FALSE(shell::split_plugin_command("get_platform_info"));
  // The plugin: prefix is case-sensitive, and a command without it is no plugin command.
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
  auto script = shell::bridge_script("main\"", "abc", "app://localhost/__shell__/ipc");
  // The label becomes a quoted literal with its quote escaped, so it cannot end the literal early.
  EXPECT_NE(script.find("var LABEL = \"main\\\"\";"), std::string::npos);
  EXPECT_NE(script.find("var KEY = \"abc\";"), std::string::npos);
  EXPECT_NE(script.find("var UPLOAD_URL = \"app://localhost/__shell__/ipc\";"), std::string::npos);
  // Each call makes a new key.
  EXPECT_NE(shell::make_ipc_key(), shell::make_ipc_key());
}

}  // namespace
