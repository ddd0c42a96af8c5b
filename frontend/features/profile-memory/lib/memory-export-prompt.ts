// The message the user sends to the outside assistant to get back what it knows about them,
// in the three sections the profile memory is built from.
import { CHATGPT_URL } from "../../../shared/config";

export const MEMORY_EXPORT_PROMPT = `I am moving my AI context to a personal voice-recorder app that works as my chief of staff and behavioural profiler. Please help me carry over what you know about me.

First, retrieve everything you have stored about me from every source you can reach: saved memories, custom instructions, system notes and the notable topics of our past conversations. Do not filter, shorten or judge anything at this step; completeness matters more than neatness here.

Then synthesise all of it into exactly the three sections below. Discard trivial, one-off or outdated items, prefer concise high-signal insights over long lists of details, and where two facts contradict each other, merge them into one refined fact that reflects the most recent state.

## 1. Core Identity & Operational Preferences (EA layer)
- Identity: name, demographics, role, company, values and affiliations that stay stable over time.
- Preferences: formatting, communication style, jargon, tone, and how I like answers to be given. Keep my own instructions word for word wherever you can.

## 2. Strategic Context & Active Goals (Coach layer)
- Goals and projects: current objectives, blockers, and what I am researching.
- Key relationships: friends, family and colleagues who matter to me, what role each plays in my life or work, and the current dynamics with them.

## 3. Recursive Patterns & Insights (Therapist layer)
- Behavioural patterns: habits, daily and weekly routines, how I make decisions, and the workflows and tools I rely on.
- Psychological insights: anxieties and triggers, likes and dislikes, passions and aversions.

Output rules:
- Put your whole answer in one Markdown code block so it is easy to copy.
- Use bullet points within each section.
- Leave out any section or bullet for which you have no information.
- Output only the sections: no preamble, no filler and no closing remarks.`;

/** Longer addresses are cut by some browsers and by the assistant's page. */
export const MAX_PROMPT_URL_LENGTH = 2_000;

export function chatGptPromptUrl(prompt = MEMORY_EXPORT_PROMPT): string {
  return `${CHATGPT_URL}?q=${encodeURIComponent(prompt)}`;
}

export { CHATGPT_URL };
