import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { DateTimePicker } from "./DateTimePicker";

function Controlled({ initial, onChange }: { initial: string; onChange: (v: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <DateTimePicker
      value={value}
      onChange={(next) => {
        setValue(next);
        onChange(next);
      }}
    />
  );
}

describe("the date and time picker", () => {
  it("keeps the day of a date without time when the minute changes", () => {
    const onChange = vi.fn();
    render(<Controlled initial="2026-03-05" onChange={onChange} />);
    fireEvent.click(screen.getByRole("button", { name: /Mar 5.* at 12:00 AM/ }));
    fireEvent.change(screen.getByRole("combobox", { name: "Minute" }), { target: { value: "30" } });
    expect(onChange).toHaveBeenLastCalledWith("2026-03-05T00:30");
    fireEvent.click(screen.getByRole("button", { name: "PM" }));
    expect(onChange).toHaveBeenLastCalledWith("2026-03-05T12:30");
  });

  it("changes no empty value with the hour, and picks a day at the chosen time", () => {
    const onChange = vi.fn();
    render(<Controlled initial="" onChange={onChange} />);
    fireEvent.click(screen.getByRole("button", { name: "Pick date & time" }));
    fireEvent.change(screen.getByRole("combobox", { name: "Hour" }), { target: { value: "3" } });
    expect(onChange).not.toHaveBeenCalled();
    const dialog = screen.getByRole("dialog", { name: "Pick date and time" });
    fireEvent.click(
      within(dialog)
        .getAllByRole("button", { name: "15" })
        .find((b) => !(b as HTMLButtonElement).disabled)!,
    );
    expect(onChange).toHaveBeenLastCalledWith(expect.stringMatching(/-15T(03|15):00$/));
  });

  it("steps back from January 2026 to December 2025, and Clear empties the value", () => {
    const onChange = vi.fn();
    render(<Controlled initial="2026-01-10T08:00" onChange={onChange} />);
    fireEvent.click(screen.getByRole("button", { name: /Jan 10/ }));
    expect(screen.getByText("January 2026")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Previous month" }));
    expect(screen.getByText("December 2025")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Clear" }));
    expect(onChange).toHaveBeenLastCalledWith("");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
