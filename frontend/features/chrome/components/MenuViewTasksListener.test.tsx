import { installFakeShell } from "@shell/testing/fake-shell";
import { act, render } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { MenuViewTasksListener } from "./MenuViewTasksListener";

function Where() {
  return <p>at {useLocation().pathname}</p>;
}

describe("the menu's View tasks", () => {
  it("opens the tasks page, and stops listening when unmounted", async () => {
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    const shell = installFakeShell();
    try {
      const view = render(
        <MemoryRouter initialEntries={["/app/settings"]}>
          <MenuViewTasksListener />
          <Routes>
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>,
      );
      await act(async () => undefined);
      await act(async () => shell.deliver("menu-view-tasks"));
      expect(view.getByText("at /app/tasks")).toBeInTheDocument();
      expect(console.info).toHaveBeenCalledWith("Menu view tasks triggered");
      view.unmount();
      expect(shell.handlerCount("menu-view-tasks")).toBe(0);
    } finally {
      shell.uninstall();
    }
  });
});
