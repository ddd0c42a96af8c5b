import { ArrowLeft, ExternalLink } from "lucide-react";
import { useNavigate } from "react-router";
import { EXTERNAL_LINKS } from "../../../../shared/config";
import { openExternalUrl, openMailto } from "../../../../shared/lib/open-external-url";

interface SupportLink {
  label: string;
  description: string;
  open(): void;
}

const open = (url: string) => () => void openExternalUrl(url);

const SECTIONS: { title: string; links: SupportLink[] }[] = [
  {
    title: "Get Help",
    links: [
      {
        label: "Help Guide",
        description: "Browse our documentation and tutorials",
        open: open(EXTERNAL_LINKS.helpGuide),
      },
      {
        label: "Contact Support",
        description: EXTERNAL_LINKS.supportEmail,
        open: () => void openMailto(EXTERNAL_LINKS.supportEmail),
      },
    ],
  },
  {
    title: "Community",
    links: [
      {
        label: "Slack Community",
        description: "Join the Murvel Slack community",
        open: open(EXTERNAL_LINKS.slackCommunity),
      },
      {
        label: "Join Our Community",
        description: "Connect with other Murvel users",
        open: open(EXTERNAL_LINKS.community),
      },
      {
        label: "Give Feedback",
        description: "Help us improve Murvel",
        open: open(EXTERNAL_LINKS.feedback),
      },
    ],
  },
  {
    title: "Links",
    links: [
      {
        label: "Privacy Policy",
        description: "Read our privacy policy",
        open: open(EXTERNAL_LINKS.privacyPolicyWeb),
      },
      {
        label: "Terms of Use",
        description: "Read our terms of service",
        open: open(EXTERNAL_LINKS.termsOfUseWeb),
      },
    ],
  },
];

export function SupportPage() {
  const navigate = useNavigate();
  return (
    <div className="flex flex-col gap-6 p-6">
      <header className="flex items-center gap-3">
        <button type="button" aria-label="Back" onClick={() => void navigate("/app/settings")}>
          <ArrowLeft className="h-5 w-5" aria-hidden />
        </button>
        <h1 className="text-xl font-semibold">Support &amp; Community</h1>
      </header>
      {SECTIONS.map((section) => (
        <section key={section.title} aria-label={section.title}>
          <h2 className="mb-2 text-sm font-semibold text-neutral-500">{section.title}</h2>
          <ul className="divide-y divide-neutral-100 rounded-lg border border-neutral-200">
            {section.links.map((link) => (
              <li key={link.label}>
                <button
                  type="button"
                  onClick={link.open}
                  className="flex w-full items-center gap-3 px-4 py-3 text-left hover:bg-neutral-50"
                >
                  <span className="min-w-0 flex-1">
                    <span className="block text-sm font-medium">{link.label}</span>
                    <span className="block text-xs text-neutral-500">{link.description}</span>
                  </span>
                  <ExternalLink className="h-4 w-4 text-neutral-400" aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
