export type ActionCategory = "reminder" | "email" | "message";
export type DefaultProviderByCategory = Partial<Record<ActionCategory, string>>;

const CATEGORIES = new Set<string>(["reminder", "email", "message"]);
const EMAIL_KINDS = new Set(["draft_email", "draft-email", "email"]);
const MESSAGE_KINDS = new Set(["send_message", "send-message", "message"]);

/** The app-defaults answer as a map; unknown categories and empty providers are skipped. */
export function parseAppDefaults(body: unknown): DefaultProviderByCategory {
  const list = (body as { defaults?: unknown } | null)?.defaults;
  const map: DefaultProviderByCategory = {};
  if (!Array.isArray(list)) return map;
  for (const entry of list) {
    const category = (entry as { category?: unknown } | null)?.category;
    const provider = (entry as { provider?: unknown } | null)?.provider;
    if (typeof category !== "string" || !CATEGORIES.has(category) || typeof provider !== "string")
      continue;
    const key = provider.trim().toLowerCase().replace(/-/g, "_");
    if (key !== "") map[category as ActionCategory] = key;
  }
  return map;
}

export function categoryOfAction(actionType: string | null | undefined): ActionCategory {
  const kind = actionType?.trim().toLowerCase() ?? "";
  if (EMAIL_KINDS.has(kind)) return "email";
  if (MESSAGE_KINDS.has(kind)) return "message";
  return "reminder";
}

export const CATEGORY_ICONS: Record<ActionCategory, string> = {
  email: "/action-icons/email.svg",
  message: "/action-icons/message.svg",
  reminder: "/action-icons/reminder_default.svg",
};

// Our own badges for the task managers a user can pick as a default; a provider without one
// shows its category's icon.
export const PROVIDER_ICONS: Record<string, string> = {
  todoist: "/action-icons/providers/todoist.svg",
  ticktick: "/action-icons/providers/ticktick.svg",
  clickup: "/action-icons/providers/clickup.svg",
  linear: "/action-icons/providers/linear.svg",
};
