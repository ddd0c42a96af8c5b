import { EXTERNAL_LINKS } from "../../../shared/config";

/** The help menu's entries, top to bottom, and where each one leads. */
export const HELP_LINKS: readonly { label: string; url: string }[] = [
  { label: "FAQs", url: EXTERNAL_LINKS.helpGuide },
  { label: "Get Support", url: `mailto:${EXTERNAL_LINKS.supportEmail}` },
  { label: "Join Murvel Community", url: EXTERNAL_LINKS.community },
  { label: "Slack Community", url: EXTERNAL_LINKS.slackCommunity },
  { label: "Got ideas? Share with us", url: EXTERNAL_LINKS.feedback },
];
