/*
 * Turns config/app.json into AppConfig and PackageInfo, and checks "1.2.3" version strings. Each
 * parser walks the document through JsonAt, whose failures throw ConfigError with the document
 * name and the member's pointer. The public functions catch that error and return it as an Error,
 * so nothing throws past them. parse_app_config checks identity, asset scheme and windows, keeps
 * devUrl only when development entries are wanted, and replaces placeholders in every string of
 * each plugin's settings. productName and version are read by both parse_app_config and
 * parse_package_info from the same parsed document.
 */
#include "shell/acl/config_json.hpp"

#include <charconv>

#include "shell/acl/json_reader.hpp"
#include "shell/acl/url.hpp"

namespace shell::acl {

namespace {

constexpr std::string_view kAppDocument = "config/app.json";

// Bridges Result-returning helpers into the throwing style: an error becomes a failure at `at`, so
// the message carries that member's pointer.
template <typename T>
T must(Result<T> result, const JsonAt& at) {
  if (!result) at.fail(result.error());
  return std::move(result).value();
}

// A missing key keeps the caller's default; a present value must be a number above zero, so 0 and
// -3 fail while 0.5 passes.
void read_size(const JsonAt& window, std::string_view key, double& into) {
  if (auto value = window.optional_member(key)) {
    into = value->number();
    if (into <= 0) value->fail("expected a size above zero");
  }
}

// There is no range check here: a negative x or y is kept as given.
void read_optional(const JsonAt& window, std::string_view key, std::optional<double>& into) {
  if (auto value = window.optional_member(key)) into = value->number();
}

void read_flag(const JsonAt& window, std::string_view key, bool& into) {
  if (auto value = window.optional_member(key)) into = value->boolean();
}

// Field names follow the window definition's own; the three macOS title-bar settings are
// accepted for the data's sake and have no effect on this shell's backends.
std::optional<WindowOptions> parse_window(const JsonAt& window) {
  window.only_members({"label",
                       "create",
                       "url",
                       "title",
                       "width",
                       "height",
                       "minWidth",
                       "minHeight",
                       "x",
                       "y",
                       "decorations",
                       "resizable",
                       "visible",
                       "transparent",
                       "alwaysOnTop",
                       "focus",
                       "skipTaskbar",
                       "shadow",
                       "visibleOnAllWorkspaces",
                       "dragDropEnabled",
                       "titleBarStyle",
                       "hiddenTitle",
                       "trafficLightPosition"});
  // "create" defaults to true; a window with "create": false is left out before its label is read,
  // though its member names are still checked above.
  bool create = true;
  read_flag(window, "create", create);
  if (!create) return std::nullopt;

  WindowOptions options;
  options.label = window.member("label").string();
  if (options.label.empty()) window.member("label").fail("empty window label");
  if (auto url = window.optional_member("url")) options.page = url->string();
  if (auto title = window.optional_member("title")) options.title = title->string();
  read_size(window, "width", options.width);
  read_size(window, "height", options.height);
  read_optional(window, "minWidth", options.min_width);
  read_optional(window, "minHeight", options.min_height);
  read_optional(window, "x", options.x);
  read_optional(window, "y", options.y);
  read_flag(window, "decorations", options.decorations);
  read_flag(window, "resizable", options.resizable);
  read_flag(window, "visible", options.visible);
  read_flag(window, "transparent", options.transparent);
  read_flag(window, "alwaysOnTop", options.always_on_top);
  read_flag(window, "focus", options.focused);
  read_flag(window, "skipTaskbar", options.skip_taskbar);
  read_flag(window, "shadow", options.shadow);
  read_flag(window, "visibleOnAllWorkspaces", options.visible_on_all_workspaces);
  read_flag(window, "dragDropEnabled", options.drag_drop);
  return options;
}

// Recurses through objects and arrays and expands placeholders only in string values; object keys,
// numbers, booleans and null pass through unchanged. Every failure is reported at `at`, the
// plugin's own member, not at the nested value.
nlohmann::json expand_all(const JsonAt& at, const nlohmann::json& value,
                          const Placeholders& placeholders) {
  if (value.is_string())
    return must(expand_placeholders(value.get<std::string>(), placeholders), at);
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) out[key] = expand_all(at, member, placeholders);
    return out;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& element : value) out.push_back(expand_all(at, element, placeholders));
    return out;
  }
  return value;
}

}  // namespace

Result<nlohmann::json> parse_config_document(std::string_view document, std::string_view text) {
  try {
    return parse_document(document, text);
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
  // Built once up front so that every rejection below returns the same text.
  Error invalid = make_error(std::string(text).append(" is not a version like 1.2.3"));
  SemanticVersion version;
  // The parts are indexed by i so that one loop fills major, minor and patch in turn.
  unsigned* parts[] = {&version.major, &version.minor, &version.patch};
  std::size_t start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    std::size_t end = text.find('.', start);
    if ((i < 2) != (end != std::string_view::npos)) return invalid;  // exactly two dots
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), *parts[i]);
    // Rejects empty parts ("1..3"), signs, other characters ("1.2.3a") and values too big for
    // unsigned. Leading zeros are rejected as well, so "01" fails while a lone "0" passes.
    if (part.empty() || error != std::errc() || stop != part.data() + part.size() ||
        (part.size() > 1 && part[0] == '0'))
      return invalid;
    // Steps past the dot; after the third part the value is no longer read.
    start = end + 1;
  }
  return version;
}

Result<AppConfig> parse_app_config(const nlohmann::json& app, const Placeholders& placeholders,
                                   const std::vector<std::string>& app_sections,
                                   bool with_development_entries) {
  try {
    JsonAt root(kAppDocument, app);
    // app_sections widens the accepted top-level members with the ones the app reads itself.
    root.only_members(
        {"productName", "version", "identifier", "package", "app", "build", "bundle", "plugins"},
        app_sections);
    AppConfig config;
    config.product_name = root.member("productName").string();
    config.version = root.member("version").string();
    // The version is kept as text, but it must parse; the parsed value is thrown away.
    must(parse_semantic_version(config.version), root.member("version"));
    config.identifier = root.member("identifier").string();
    // It names the data folders and the single-instance lock: path separators or an
    // empty name would put them somewhere else.
    if (!is_host_name(config.identifier))
      root.member("identifier").fail("expected a reverse-DNS name like com.example.app");

    JsonAt settings = root.member("app");
    settings.only_members({"withGlobalApi", "assetScheme", "windows"});
    if (auto scheme = settings.optional_member("assetScheme")) {
      config.asset_scheme = scheme->string();
      // The scheme is tested by parsing a sample URL built with it, and http and https are refused
      // outright.
      auto probe = parse_url(config.asset_scheme + "://localhost/");
      if (!probe || config.asset_scheme == "http" || config.asset_scheme == "https")
        scheme->fail("expected a scheme of our own");
    }
    JsonAt windows = settings.member("windows");
    for (std::size_t i = 0; i < windows.array().size(); ++i) {
      if (auto window = parse_window(windows.element(i))) config.windows.push_back(*window);
    }

    // Without development entries, "build" is only accepted as a member name and is not inspected,
    // so even a malformed devUrl passes.
    if (auto build = root.optional_member("build"); build && with_development_entries) {
      if (auto dev_url = build->optional_member("devUrl")) {
        auto url = parse_url(dev_url->string());
        if (!url || (url->scheme != "http" && url->scheme != "https"))
          dev_url->fail("expected an http(s) URL");
        // The text as written is stored, not the parsed URL.
        config.dev_url = dev_url->string();
      }
    }

    JsonAt plugins = root.member("plugins");
    for (const auto& [name, value] : plugins.object())
      config.plugins[name] = expand_all(plugins.member(name), value, placeholders);
    return config;
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

// Only the members of "package" are checked for unknown names here; the root's names are checked
// by parse_app_config.
Result<PackageInfo> parse_package_info(const nlohmann::json& app) {
  try {
    JsonAt root(kAppDocument, app);
    PackageInfo info;
    info.name = root.member("productName").string();
    info.version =
        must(parse_semantic_version(root.member("version").string()), root.member("version"));
    JsonAt package = root.member("package");
    package.only_members({"authors", "description", "packageName"});
    JsonAt authors = package.member("authors");
    for (std::size_t i = 0; i < authors.array().size(); ++i)
      info.authors.push_back(authors.element(i).string());
    info.description = package.member("description").string();
    info.package_name = package.member("packageName").string();
    return info;
  } catch (const ConfigError& error) {
    return make_error(error.what());
  }
}

}  // namespace shell::acl
