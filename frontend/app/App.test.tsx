import { render, screen } from "@testing-library/react";
import { expect, it } from "vitest";
import { App } from "./App";

it("shows the product name while the app is loading", () => {
  render(<App />);
  expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Murvel");
  expect(screen.getByRole("status")).toHaveTextContent(/loading/i);
  expect(screen.getByRole("main")).toHaveAttribute("aria-busy", "true");
});
