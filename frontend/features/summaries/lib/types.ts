/** A summary as the server sends it: Markdown text, or an object carrying it. */
export type SummaryValue = string | { markdown?: string | null; content?: string | null } | object;

/** Speaker label to display name. */
export type SpeakerNames = Record<string, string>;

export const SUMMARY_EMPTY = "Summary is not available yet.";
export const ACTION_ITEMS_EMPTY = "No action items have been extracted yet.";
export const TRANSCRIPT_EMPTY = "Transcription is not available yet.";
