import { Check, Copy } from "lucide-react";
import { useEffect, useState } from "react";
import { writeText } from "@shell";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";

/** A fenced block of an answer: its language, its text and a copy button. */
export function CodeBlock({ language, code }: { language: string | null; code: string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), 1_500);
    return () => clearTimeout(timer);
  }, [copied]);
  const text = code.replace(/\n$/, "");
  const copy = async () => {
    if (!text) return void toastError("Nothing to copy");
    try {
      await writeText(text);
      setCopied(true);
      toastSuccess("Code copied");
    } catch {
      toastError("Unable to copy code");
    }
  };
  return (
    <div className="my-3 overflow-hidden rounded-lg border border-neutral-200 bg-neutral-50">
      <div className="flex items-center justify-between border-b border-neutral-200 px-3 py-1.5 text-xs text-neutral-600">
        <span>{language ? language.replaceAll("-", " ") : "Code"}</span>
        <button type="button" onClick={() => void copy()} className="flex items-center gap-1">
          {copied ? <Check size={12} /> : <Copy size={12} />}
          {copied ? "Copied" : "Copy"}
        </button>
      </div>
      <pre className="overflow-x-auto p-3 font-mono text-sm">
        <code>{text}</code>
      </pre>
    </div>
  );
}
