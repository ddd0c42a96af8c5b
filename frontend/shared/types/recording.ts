// A recording as the backend lists it: the record the library, the recording page, uploads,
// exports and Ask share. Objects the server sends (folder, gradient, summary) are kept as
// received; their fields belong to the parts that show them.

export type RecordingFolder = Record<string, unknown>;
/** The decorative colour mesh of a recording. */
export type GradientData = Record<string, unknown>;
export type Summarization = Record<string, unknown>;

export interface RecordingTag {
  id: string;
  name: string;
  color?: string;
}

export interface Recording {
  id: string;
  // A cached row may lack any of these five.
  title?: string;
  description?: string | null;
  recordingAt?: string;
  createdAt?: string;
  /** Whole seconds. */
  duration?: number;
  folder?: RecordingFolder | null;
  gradientData?: GradientData | null;
  summarization?: Summarization | null;
  hasSummarization: boolean;
  // Not cached locally.
  tags?: RecordingTag[] | null;
  speakerCount?: number | null;
  calendarEventId?: string | null;
}

/** The whole detail document of one recording, cached as received. */
export type RecordingDetails = Record<string, unknown>;

/** The fields a list entry carries when it stands for a recording still on this computer. */
export interface LocalOnlyFields {
  isLocalOnly?: boolean;
  localUploadStatus?: string;
  localUploadProgress?: number;
  localError?: string | null;
  localAudioPath?: string;
}

/** An organisation recording names who recorded it. */
export interface RecordedBy {
  displayName?: string | null;
  email?: string | null;
  profileImageUrl?: string | null;
}

export type RecordingListItem = Recording & LocalOnlyFields & { recordedBy?: RecordedBy | null };

/** One page of the recordings list as the server sends it and the list cache keeps it. */
export interface RecordingPage {
  data: RecordingListItem[];
  nextCursor?: string | null;
  /** Organisation list only: how many recordings match its filters. */
  totalCount?: number;
}
