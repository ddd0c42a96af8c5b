/*
 * Maps window command names to operations on a Window and sends each outcome back to the page as
 * JSON. invoke picks the target by the optional label argument, or the caller's own window without
 * one. It then looks the command up in a static table and runs the operation on a worker through
 * the app's spawn. primary_monitor is answered directly and needs no window. Every operation
 * passes its Result through answer, which resolves with null or the converted value, or rejects
 * with the error text.
 */
#include "window_plugin.hpp"

#include <functional>
#include <map>

#include "../../app_handle.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {
namespace {

// Any type nlohmann::json already converts passes through unchanged; the specialisations below
// give positions and sizes named fields.
template <typename T>
nlohmann::json to_json(const T& value) {
  return value;
}
template <>
nlohmann::json to_json(const PhysicalPosition& value) {
  // For example, a position of 10, 20 becomes {"x": 10, "y": 20}.
  return {{"x", value.x}, {"y", value.y}};
}
template <>
nlohmann::json to_json(const PhysicalSize& value) {
  return {{"width", value.width}, {"height", value.height}};
}

// A void result carries no value, so success resolves with null.
void answer(const InvocationPtr& call, const Result<void>& result) {
  result ? call->resolve(nullptr) : call->reject(result.error());
}

template <typename T>
void answer(const InvocationPtr& call, const Result<T>& result) {
  result ? call->resolve(to_json(*result)) : call->reject(result.error());
}

using Operation = std::function<void(const InvocationPtr&, Window&)>;

// Built once on first use as a function-local static, which C++ initialises thread-safely, and
// shared by every later lookup. The lambdas capture nothing, so the table holds no per-call state.
const std::map<std::string, Operation>& operations() {
  static const std::map<std::string, Operation> table{
      {"show", [](auto& c, Window& w) { answer(c, w.show()); }},
      {"hide", [](auto& c, Window& w) { answer(c, w.hide()); }},
      {"close", [](auto& c, Window& w) { answer(c, w.close()); }},
      {"minimize", [](auto& c, Window& w) { answer(c, w.minimize()); }},
      {"unminimize", [](auto& c, Window& w) { answer(c, w.unminimize()); }},
      {"maximize", [](auto& c, Window& w) { answer(c, w.maximize()); }},
      {"unmaximize", [](auto& c, Window& w) { answer(c, w.unmaximize()); }},
      {"internal_toggle_maximize", [](auto& c, Window& w) { answer(c, w.toggle_maximize()); }},
      {"set_focus", [](auto& c, Window& w) { answer(c, w.set_focus()); }},
      {"start_dragging", [](auto& c, Window& w) { answer(c, w.start_dragging()); }},
      {"is_maximized", [](auto& c, Window& w) { answer(c, w.is_maximized()); }},
      {"is_minimized", [](auto& c, Window& w) { answer(c, w.is_minimized()); }},
      {"is_fullscreen", [](auto& c, Window& w) { answer(c, w.is_fullscreen()); }},
      {"is_focused", [](auto& c, Window& w) { answer(c, w.is_focused()); }},
      {"is_visible", [](auto& c, Window& w) { answer(c, w.is_visible()); }},
      {"is_decorated", [](auto& c, Window& w) { answer(c, w.is_decorated()); }},
      {"is_always_on_top", [](auto& c, Window& w) { answer(c, w.is_always_on_top()); }},
      {"title", [](auto& c, Window& w) { answer(c, w.title()); }},
      {"scale_factor", [](auto& c, Window& w) { answer(c, w.scale_factor()); }},
      {"inner_size", [](auto& c, Window& w) { answer(c, w.inner_size()); }},
      {"outer_size", [](auto& c, Window& w) { answer(c, w.outer_size()); }},
      {"outer_position", [](auto& c, Window& w) { answer(c, w.outer_position()); }},
      {"inner_position", [](auto& c, Window& w) { answer(c, w.inner_position()); }},
      {"set_fullscreen",
       [](auto& c, Window& w) {
         // When value cannot be read as a bool, its error goes back to the page and the window is
         // left untouched.
         auto value = bool_arg(*c, "value");
         value ? answer(c, w.set_fullscreen(*value)) : c->reject(value.error());
       }},
      {"set_always_on_top",
       [](auto& c, Window& w) {
         auto value = bool_arg(*c, "value");
         value ? answer(c, w.set_always_on_top(*value)) : c->reject(value.error());
       }},
      {"set_size",
       [](auto& c, Window& w) {
         // Both numbers are read before either is checked, so with both missing the page sees only
         // the width error.
         auto width = number_arg(*c, "width");
         auto height = number_arg(*c, "height");
         if (!width) return c->reject(width.error());
         if (!height) return c->reject(height.error());
         answer(c, w.set_size({*width, *height}));
       }},
      {"set_position",
       [](auto& c, Window& w) {
         auto x = number_arg(*c, "x");
         auto y = number_arg(*c, "y");
         if (!x) return c->reject(x.error());
         if (!y) return c->reject(y.error());
         answer(c, w.set_position(*x, *y));
       }},
  };
  return table;
}

}  // namespace

void WindowPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  // The label is read before the command is known, so primary_monitor and unknown commands read it
  // too but never use it.
  auto label = optional_string_arg(*call, "label").value_or(call->caller().window_label);
  if (command == "primary_monitor") {
    auto monitor = call->app()->primary_monitor();
    // Having no primary monitor is not an error; the page gets null.
    if (!monitor) return call->resolve(nullptr);
    return call->resolve({{"name", monitor->name},
                          {"position", to_json(monitor->position)},
                          {"size", to_json(monitor->size)},
                          {"scaleFactor", monitor->scale_factor}});
  }
  auto operation = operations().find(command);
  // The command is matched before the window is looked up, so an unknown command is rejected even
  // when the label is also unknown.
  if (operation == operations().end()) return reject_unknown(call);
  // A missing window is rejected here, on the calling thread. The worker below gets its own copies
  // of call, window and the operation, so it refers to none of invoke's locals.
  auto window = call->app()->get_window(label);
  if (!window) return call->reject("window not found: " + label);
  // Reads wait for the UI thread, so they run off it.
  call->app()->spawn([call, window, op = operation->second] { op(call, *window); });
}

}  // namespace shell::plugins
