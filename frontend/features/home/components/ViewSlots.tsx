// The views of the main page that later work fills in. Each is one component, so it can be
// swapped for the real view in one place; until then it says so.
import { SpeakersManager } from "../../speakers";

function NotAvailableYet({ title }: { title: string }) {
  return (
    <section
      aria-label={title}
      className="flex flex-1 flex-col items-center justify-center gap-2 p-8 text-center"
    >
      <h2 className="font-serif text-3xl text-neutral-900">{title}</h2>
      <p className="text-sm text-neutral-500">not available yet</p>
    </section>
  );
}

/** The "tasks" view's host. */
export function TasksViewSlot() {
  return <NotAvailableYet title="Actions" />;
}

/** The settings view's host; `section` names a section page ("speakers", ...) or none. */
export function SettingsViewSlot({ section }: { section: string | null }) {
  if (section === "speakers") return <SpeakersManager />;
  return <NotAvailableYet title={section ? `Settings: ${section}` : "Settings"} />;
}
