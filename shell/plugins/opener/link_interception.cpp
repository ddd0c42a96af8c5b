/*
 * Supplies the page script that catches link clicks meant for a new window and hands them to the
 * opener plugin's open_url command.
 */
#include "link_interception.hpp"

namespace shell::plugins {

std::string_view link_interception_script() {
  // Clicks already handled, other buttons, Meta or Alt clicks, links without href, pages without
  // window.__SHELL__ and plain same-window clicks stay with the browser; only the four listed
  // protocols are stopped and forwarded.
  return R"JS((function () {
  "use strict";
  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var link = event.target instanceof Element ? event.target.closest("a") : null;
    if (!link || !link.href || !window.__SHELL__) return;
    if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    var url;
    try { url = new URL(link.href, window.location.href); } catch (error) { return; }
    if (["http:", "https:", "mailto:", "tel:"].indexOf(url.protocol) < 0) return;
    event.preventDefault();
    window.__SHELL__.invoke("plugin:opener|open_url", { url: url.href }).catch(function (error) {
      console.error("[shell] could not open link", error);
    });
  });
})();)JS";
}

}  // namespace shell::plugins
