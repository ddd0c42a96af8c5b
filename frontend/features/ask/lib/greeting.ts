export const GREETINGS = [
  "Hi, {Name}",
  "Welcome back, {Name}",
  "Ready, {Name}?",
  "Hello there, {Name}",
  "Greetings, {Name}",
  "Let's go, {Name}",
  "Good to see you, {Name}",
];
export const HEADLINES = [
  "What needs remembering?",
  "Find that missing detail",
  "Recap your last conversation?",
  "Dig into the details",
  "Turn conversations into tasks",
  "Ready to get to work?",
  "Uncover new insights",
  "Make sense of it all",
  "Where should we start?",
  "What's our plan?",
];

/** A greeting with the first word of the name, or tidied without one ("Ready?", "Hi"). */
export function greetingText(template: string, displayName: string | null | undefined): string {
  const name = displayName?.trim().split(/\s+/)[0] ?? "";
  if (name) return template.replace("{Name}", name);
  return template
    .replace("{Name}", "")
    .replace(/\s+([?!,])/g, "$1")
    .replace(/,([?!])/g, "$1")
    .replace(/,\s*$/, "")
    .replace(/\s+/g, " ")
    .trim();
}
