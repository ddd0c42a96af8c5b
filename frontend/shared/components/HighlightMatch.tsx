/** The text with the first occurrence of the query (ignoring case) in semibold orange. */
export function HighlightMatch({ text, query }: { text: string; query: string }) {
  const wanted = query.trim();
  const at = wanted === "" ? -1 : text.toLowerCase().indexOf(wanted.toLowerCase());
  if (at === -1) return <>{text}</>;
  return (
    <>
      {text.slice(0, at)}
      <span className="font-semibold text-[#FF9500]">{text.slice(at, at + wanted.length)}</span>
      {text.slice(at + wanted.length)}
    </>
  );
}
