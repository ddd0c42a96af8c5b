// Two pickers, one near the window's top and one near its bottom, for the placement check.
import { StrictMode, useState } from "react";
import { createRoot } from "react-dom/client";
import { DateTimePicker } from "../../../frontend/shared/components/date-time/DateTimePicker";
import "./page.css";

function Picker({ label, style }: { label: string; style: React.CSSProperties }) {
  const [value, setValue] = useState("2026-02-10T09:30");
  return (
    <div data-testid={label} style={{ position: "absolute", left: 40, ...style }}>
      <DateTimePicker value={value} onChange={setValue} />
    </div>
  );
}

createRoot(document.getElementById("root") as HTMLElement).render(
  <StrictMode>
    <Picker label="top" style={{ top: 16 }} />
    <Picker label="bottom" style={{ bottom: 16 }} />
  </StrictMode>,
);
