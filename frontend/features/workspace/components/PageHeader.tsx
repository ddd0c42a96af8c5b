import { ArrowLeft } from "lucide-react";
import type { ReactNode } from "react";
import { useNavigate } from "react-router";

/** A settings page's heading with its back button and optional actions. */
export function PageHeader({
  title,
  back,
  children,
}: {
  title: string;
  back: string;
  children?: ReactNode;
}) {
  const navigate = useNavigate();
  return (
    <header className="flex items-center gap-3">
      <button type="button" aria-label="Back" onClick={() => void navigate(back)}>
        <ArrowLeft className="h-5 w-5" aria-hidden />
      </button>
      <h1 className="flex-1 text-xl font-semibold">{title}</h1>
      {children}
    </header>
  );
}
