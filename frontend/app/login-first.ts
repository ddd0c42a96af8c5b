/**
 * The page's first address when it names the root: the root route only sends the page on to the
 * login screen. Taken before the router first reads the address, the first frame paints the login
 * screen itself; through the redirect it paints an empty page and the login screen follows as a
 * low-priority route change, which the libraries started after the first paint hold back for
 * seconds. The address is the one the redirect would leave: "/login", nothing else kept.
 */
export function startAtLogin(hashRoutes: boolean, page: Window = window): void {
  const { hash, pathname } = page.location;
  if (hashRoutes) {
    const route = hash.replace(/^#/, "").split("?")[0];
    if (route === "" || route === "/") page.history.replaceState(page.history.state, "", "#/login");
  } else if (pathname === "/") {
    page.history.replaceState(page.history.state, "", "/login");
  }
}
