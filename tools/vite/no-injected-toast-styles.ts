import type { Plugin } from "vite";

// The toast library writes its stylesheet into a <style> element when its module loads. The
// pages' content-security policy refuses inline styles (style-src 'self'), and the same rules
// reach the page as a file through styles.css, so the injection is dropped at build time.
// A release that no longer has the call fails the build here instead of quietly injecting.
const INJECTION = /\n__insertCSS\("(?:[^"\\]|\\.)*"\);\n/;

export function noInjectedToastStyles(): Plugin {
  return {
    name: "murvel-no-injected-toast-styles",
    enforce: "pre",
    transform(code, id) {
      if (!/[\\/]node_modules[\\/]sonner[\\/]dist[\\/]index\.m?js$/.test(id)) return null;
      if (!INJECTION.test(code)) {
        throw new Error(`${id}: the toast library's style injection was not found; check it anew`);
      }
      return { code: code.replace(INJECTION, "\n"), map: null };
    },
  };
}
