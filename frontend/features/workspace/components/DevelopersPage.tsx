import { ChevronRight, ExternalLink } from "lucide-react";
import { useNavigate } from "react-router";
import { EXTERNAL_LINKS } from "../../../shared/config";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { PageHeader } from "./PageHeader";

interface DeveloperRow {
  label: string;
  description: string;
  route?: string;
  url?: string;
}

const SECTIONS: { title: string; rows: DeveloperRow[] }[] = [
  {
    title: "Integrations",
    rows: [
      {
        label: "API Keys",
        description: "Manage your API keys for external access",
        route: "/app/settings/api-keys",
      },
      {
        label: "Webhooks",
        description: "Configure webhook integrations",
        route: "/app/settings/webhooks",
      },
    ],
  },
  {
    title: "Resources",
    rows: [
      {
        label: "Slack Community",
        description: "Chat with our team and other developers",
        url: EXTERNAL_LINKS.slackCommunity,
      },
      {
        label: "API Documentation",
        description: "Learn how to integrate with the Murvel API",
        url: EXTERNAL_LINKS.apiDocs,
      },
    ],
  },
];

export function DevelopersPage() {
  const navigate = useNavigate();
  return (
    <div className="flex flex-col gap-6 p-6">
      <PageHeader title="Developers" back="/app/settings" />
      {SECTIONS.map((section) => (
        <section key={section.title} aria-label={section.title}>
          <h2 className="mb-2 text-sm font-semibold text-neutral-500">{section.title}</h2>
          <ul className="divide-y divide-neutral-100 rounded-lg border border-neutral-200">
            {section.rows.map((row) => (
              <li key={row.label}>
                <button
                  type="button"
                  onClick={() =>
                    row.route ? void navigate(row.route) : void openExternalUrl(row.url!)
                  }
                  className="flex w-full items-center gap-3 px-4 py-3 text-left hover:bg-neutral-50"
                >
                  <span className="min-w-0 flex-1">
                    <span className="block text-sm font-medium">{row.label}</span>
                    <span className="block text-xs text-neutral-500">{row.description}</span>
                  </span>
                  {row.route ? (
                    <ChevronRight className="h-4 w-4 text-neutral-400" aria-hidden />
                  ) : (
                    <ExternalLink className="h-4 w-4 text-neutral-400" aria-hidden />
                  )}
                </button>
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
