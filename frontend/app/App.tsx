/** The main window's root. */
export function App() {
  return (
    <main aria-busy="true">
      <h1>Murvel</h1>
      <p role="status">Loading…</p>
    </main>
  );
}
