import { nextBoxId, nextInterimId } from "./ids";
import { speakerOf, type AudioSourceType, type Speaker, type TranscriptSegment } from "./types";

/** One box of the live transcript: a speaker's utterances joined until the other speaks. */
export interface TranscriptBox {
  id: string;
  speaker: Speaker;
  text: string;
  startTime: number;
  source: AudioSourceType;
}

type BoxCallback = (box: TranscriptBox) => void;

const CUT_AT = 400;
const CUT_FROM = 350;
const CUT_LIMIT = 450;

/**
 * Splits a text of at least 400 characters into the part a box keeps and the rest: at the
 * last sentence end from character 350 to 450, else at the last space from 350 on within
 * the first 450, else hard at 450. Shorter texts are kept whole.
 */
export function cutText(text: string): { keep: string; rest: string } {
  if (text.length < CUT_AT) return { keep: text, rest: "" };
  const limit = Math.min(text.length, CUT_LIMIT);
  const head = text.slice(0, limit);
  let sentenceEnd = -1;
  for (const match of head.matchAll(/[.!?](\s+|$)/g)) {
    const end = match.index + match[0].length;
    if (end >= CUT_FROM && end <= limit) sentenceEnd = end;
  }
  if (sentenceEnd >= 0) {
    return { keep: text.slice(0, sentenceEnd).trim(), rest: text.slice(sentenceEnd).trim() };
  }
  const space = head.lastIndexOf(" ");
  if (space >= CUT_FROM) {
    return { keep: text.slice(0, space).trim(), rest: text.slice(space + 1).trim() };
  }
  return { keep: text.slice(0, CUT_LIMIT).trim(), rest: text.slice(CUT_LIMIT).trim() };
}

interface SourceState {
  box: TranscriptBox | null;
  interimText: string;
  interimId: string | null;
}

/**
 * Turns the streams of interim and final segments of both sources into the live
 * transcript: one growing box per speaker, closed when the other speaker finishes an
 * utterance, when it grows too long, or at a flush.
 */
export class TranscriptManager {
  private readonly sources: Record<AudioSourceType, SourceState> = {
    input: { box: null, interimText: "", interimId: null },
    output: { box: null, interimText: "", interimId: null },
  };
  private finalizedBoxes: TranscriptBox[] = [];
  private boxSubscribers: BoxCallback[] = [];
  private boxUpdateSubscribers: BoxCallback[] = [];
  private interimSubscribers: BoxCallback[] = [];

  addSegment(segment: TranscriptSegment): void {
    const source = segment.source;
    const own = this.sources[source];
    if (!segment.isFinal) {
      own.interimText = segment.text.trim();
      this.emitPreview(source);
      return;
    }
    const interimId = own.interimId;
    own.interimText = "";
    own.interimId = null;

    const other = this.sources[source === "input" ? "output" : "input"];
    if (other.box) {
      const closing = other.box;
      other.box = null;
      this.close(closing);
    }

    const box = own.box ?? {
      id: interimId ?? nextBoxId(),
      speaker: speakerOf(source),
      text: "",
      startTime: segment.timestamp,
      source,
    };
    own.box = box;
    const text = segment.text.trim();
    const joined = box.text === "" ? text : `${box.text} ${text}`;
    if (joined.length < CUT_AT) {
      box.text = joined;
      this.notify(this.boxUpdateSubscribers, box, "box update");
      return;
    }
    const { keep, rest } = cutText(joined);
    box.text = keep;
    own.box = null;
    this.close(box);
    if (rest !== "") {
      own.box = {
        id: nextBoxId(),
        speaker: speakerOf(source),
        text: rest,
        startTime: Date.now(),
        source,
      };
    }
  }

  onBox(callback: BoxCallback): void {
    this.boxSubscribers.push(callback);
  }
  offBox(callback: BoxCallback): void {
    this.boxSubscribers = this.boxSubscribers.filter((entry) => entry !== callback);
  }
  onBoxUpdate(callback: BoxCallback): void {
    this.boxUpdateSubscribers.push(callback);
  }
  offBoxUpdate(callback: BoxCallback): void {
    this.boxUpdateSubscribers = this.boxUpdateSubscribers.filter((entry) => entry !== callback);
  }
  onInterim(callback: BoxCallback): void {
    this.interimSubscribers.push(callback);
  }
  offInterim(callback: BoxCallback): void {
    this.interimSubscribers = this.interimSubscribers.filter((entry) => entry !== callback);
  }

  getBoxes(): TranscriptBox[] {
    return [...this.finalizedBoxes];
  }

  getOpenBoxes(): { mic: TranscriptBox | null; system: TranscriptBox | null } {
    return { mic: this.sources.input.box, system: this.sources.output.box };
  }

  /** Closes each open box that has text, microphone first. */
  flush(): void {
    for (const source of ["input", "output"] as const) {
      const box = this.sources[source].box;
      if (box && box.text !== "") {
        this.sources[source].box = null;
        this.close(box);
      }
    }
  }

  reset(): void {
    for (const state of Object.values(this.sources)) {
      state.box = null;
      state.interimText = "";
      state.interimId = null;
    }
    this.finalizedBoxes = [];
  }

  dispose(): void {
    this.reset();
    this.boxSubscribers = [];
    this.boxUpdateSubscribers = [];
    this.interimSubscribers = [];
  }

  private close(box: TranscriptBox): void {
    if (box.text.trim() === "") return;
    this.finalizedBoxes.push(box);
    this.notify(this.boxSubscribers, box, "box");
  }

  private emitPreview(source: AudioSourceType): void {
    const state = this.sources[source];
    if (state.interimText === "") return;
    const box = state.box;
    let id: string;
    if (box) {
      id = box.id;
    } else {
      state.interimId ??= nextInterimId();
      id = state.interimId;
    }
    const preview: TranscriptBox = {
      id,
      speaker: speakerOf(source),
      text: box && box.text !== "" ? `${box.text} ${state.interimText}` : state.interimText,
      startTime: box ? box.startTime : Date.now(),
      source,
    };
    this.notify(this.interimSubscribers, preview, "interim");
  }

  private notify(subscribers: BoxCallback[], box: TranscriptBox, kind: string): void {
    for (const subscriber of [...subscribers]) {
      try {
        subscriber({ ...box });
      } catch (error) {
        console.error(`[TranscriptManager] Error in ${kind} callback:`, error);
      }
    }
  }
}
