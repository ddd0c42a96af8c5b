/** Whether the Murvel recorder is connected, as the recorder sync reports it. */
export function RecorderStatus({ connected }: { connected: boolean }) {
  const label = connected ? "Murvel Connected" : "Murvel Disconnected";
  return (
    <div className="ml-1.5 flex items-center gap-2 rounded-full px-2 py-1 text-xs font-medium text-neutral-500">
      <img
        src={connected ? "/murvel-connected.png" : "/murvel-disconnected.png"}
        alt=""
        className="size-5"
        draggable={false}
      />
      <span className={connected ? "text-neutral-800" : undefined}>{label}</span>
    </div>
  );
}
