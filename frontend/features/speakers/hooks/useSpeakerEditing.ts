// The speakers of one recording's transcript and every change to them. Each change goes
// through the recording's one queue (run-transcript-change), shows at once in the list, the
// cached detail and its local copy, and is put back when the server refuses it.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { TranscriptLine } from "../../../shared/recording-content";
import * as api from "../api/transcript-edit-api";
import { isTranscriptChangeRunning } from "../lib/change-queue";
import { guardDetailFetches, readCachedDetail, writeCachedDetail } from "../lib/detail-writer";
import {
  countSegmentsByLabel,
  labelOfSegment,
  rawSegmentsOf,
  withLabelsReplaced,
  withPositionsRelabelled,
  type RawSegment,
} from "../lib/raw-segments";
import {
  detailSpeakerMap,
  sortSpeakers,
  USER_SPEAKER_PREFIX,
  type TranscriptSpeaker,
} from "../lib/speaker-records";
import { readStoredSpeakers, storeSpeakers } from "../lib/stored-speakers";
import {
  applyToDetails,
  runTranscriptChange,
  type TranscriptChange,
} from "./run-transcript-change";

const LOG = "[useSpeakerEditing]";

export interface OldSpeakerCount {
  speakerId: string | null;
  speakerName?: string;
  totalCount: number;
}

function withCounts(list: TranscriptSpeaker[], counts: Map<string, number>): TranscriptSpeaker[] {
  return list.map((speaker) => {
    const byId = counts.get(speaker.speakerId) ?? 0;
    const byLabel = speaker.label !== speaker.speakerId ? (counts.get(speaker.label) ?? 0) : 0;
    return { ...speaker, segmentCount: byId + byLabel };
  });
}

function countsOfLines(segments: TranscriptLine[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const segment of segments) {
    const label = labelOfSegment(segment);
    counts.set(label, (counts.get(label) ?? 0) + 1);
  }
  return counts;
}

const newUserLabel = () => `${USER_SPEAKER_PREFIX}${crypto.randomUUID()}`;
const matches = (speaker: TranscriptSpeaker, key: string) =>
  speaker.speakerId === key || speaker.label === key;

export function useSpeakerEditing(
  recordingId: string | null | undefined,
  segments: TranscriptLine[],
) {
  const queryClient = useQueryClient();
  const id = recordingId ?? "";
  const [list, setListState] = useState<TranscriptSpeaker[]>(() =>
    id ? withCounts(readStoredSpeakers(id) ?? [], countsOfLines(segments)) : [],
  );
  const listRef = useRef(list);
  const setList = useCallback((next: TranscriptSpeaker[]) => {
    listRef.current = next;
    setListState(next);
  }, []);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [hasLoaded, setHasLoaded] = useState(() => list.length > 0);
  const [selectedSegmentIndices, setSelectedSegmentIndices] = useState<number[]>([]);
  const [chosenSpeakerId, setSelectedSpeakerId] = useState<string | null>(null);
  const [pendingLabel, setPendingLabel] = useState<string | null>(null);
  const hasLoadedRef = useRef(hasLoaded);
  const segmentsRef = useRef(segments);
  useLayoutEffect(() => {
    segmentsRef.current = segments;
  }, [segments]);

  useEffect(() => guardDetailFetches(queryClient), [queryClient]);

  const loadSpeakers = useCallback(
    async ({ force = false, quiet = false }: { force?: boolean; quiet?: boolean } = {}) => {
      if (!id) return [];
      if (hasLoadedRef.current && !force) return listRef.current;
      setLoading(true);
      try {
        const fetched = await api.listSpeakers(id);
        // A change in flight already shows what the server is about to hold.
        if (isTranscriptChangeRunning(id)) return listRef.current;
        const counted = withCounts(fetched, countsOfLines(segmentsRef.current));
        setList(counted);
        storeSpeakers(id, counted);
        const details = readCachedDetail(queryClient, id);
        if (details) {
          await writeCachedDetail(queryClient, id, {
            ...details,
            speakers: detailSpeakerMap(counted),
          });
        }
        hasLoadedRef.current = true;
        setHasLoaded(true);
        setError(null);
        return counted;
      } catch (failure) {
        console.error(`${LOG} Failed to load speakers:`, failure);
        if (!quiet) {
          setError("Failed to load speakers");
          toastError("Failed to load speakers");
        }
        return [];
      } finally {
        setLoading(false);
      }
    },
    [id, queryClient, setList],
  );
  // The stored list shows at once; the server's list replaces it once per visit.
  useEffect(() => {
    if (id) void loadSpeakers({ force: true, quiet: true });
  }, [id, loadSpeakers]);

  // Counts follow the transcript, and the stored copy follows the list.
  useEffect(() => {
    if (listRef.current.length === 0) return;
    const counted = withCounts(listRef.current, countsOfLines(segments));
    if (counted.every((s, i) => s.segmentCount === listRef.current[i]?.segmentCount)) return;
    setList(counted);
    if (id) storeSpeakers(id, counted);
  }, [segments, id, setList]);

  // The label a selection was opened with picks its speaker once the list holds it.
  const selectedSpeakerId =
    chosenSpeakerId ??
    (pendingLabel === null
      ? null
      : (list.find((speaker) => matches(speaker, pendingLabel))?.speakerId ?? null));

  /** Runs one speaker change: the new list (counted over the new segments) and the request. */
  const change = useCallback(
    <T>(
      build: (
        current: TranscriptSpeaker[],
        segments: RawSegment[] | null,
      ) => { list: TranscriptSpeaker[]; segments?: RawSegment[] } | null,
      send: () => Promise<T>,
      failureToast: string,
    ) => {
      let before: TranscriptSpeaker[] = [];
      const frame: TranscriptChange<T> = {
        plan: ({ segments: raw }) => {
          before = listRef.current;
          const planned = build(before, raw);
          if (!planned) return null;
          const newRaw = planned.segments ?? raw;
          const counts = newRaw ? countSegmentsByLabel(newRaw) : countsOfLines(segmentsRef.current);
          const next = withCounts(planned.list, counts);
          setList(next);
          storeSpeakers(id, next);
          return { segments: planned.segments, speakers: detailSpeakerMap(next) };
        },
        send,
        undo: () => {
          setList(before);
          storeSpeakers(id, before);
        },
        failureToast,
      };
      return runTranscriptChange(queryClient, id, frame);
    },
    [id, queryClient, setList],
  );

  const replaceEntry = useCallback(
    (speakerId: string, entry: (old: TranscriptSpeaker) => TranscriptSpeaker) => {
      const next = listRef.current.map((s) => (s.speakerId === speakerId ? entry(s) : s));
      setList(next);
      storeSpeakers(id, next);
      return next;
    },
    [id, setList],
  );

  const createSpeaker = useCallback(
    async (
      name: string,
      options: { speakerId?: string; silent?: boolean; failureToast?: string } = {},
    ) => {
      const trimmed = name.trim();
      if (!id) return null;
      if (!trimmed) {
        toastError("Speaker name is required");
        return null;
      }
      const speakerId = options.speakerId ?? newUserLabel();
      const label = newUserLabel();
      const entry: TranscriptSpeaker = {
        speakerId,
        label,
        name: trimmed,
        source: "user",
        segmentCount: 0,
      };
      const outcome = await change(
        (current) => ({ list: [...current, entry] }),
        () => api.createSpeaker(id, { speakerId, speakerLabel: label, speakerName: trimmed }),
        options.failureToast ?? "Failed to create speaker",
      );
      if (!outcome.ok) return null;
      const merged = replaceEntry(speakerId, (old) => ({
        ...old,
        ...outcome.value,
        segmentCount: old.segmentCount,
      })).find((s) => s.speakerId === (outcome.value.speakerId || speakerId));
      if (!options.silent) toastSuccess("Speaker created");
      return merged ?? { ...entry, ...outcome.value };
    },
    [change, id, replaceEntry],
  );

  const renameSpeaker = useCallback(
    async (speakerId: string, name: string, scope?: api.RenameScope) => {
      const trimmed = name.trim();
      if (!id) return false;
      if (!trimmed) {
        toastError("Speaker name is required");
        return false;
      }
      let old: TranscriptSpeaker | undefined;
      const outcome = await change(
        (current) => {
          old = current.find((s) => s.speakerId === speakerId);
          if (!old) return null;
          return { list: current.map((s) => (s === old ? { ...s, name: trimmed } : s)) };
        },
        async () => {
          const reply = await api.renameSpeaker(id, speakerId, trimmed, scope);
          if (reply.speakerId && reply.speakerId !== speakerId && old) {
            const next = replaceEntry(speakerId, (entry) => ({
              ...entry,
              ...reply,
              segmentCount: entry.segmentCount,
            }));
            const details = readCachedDetail(queryClient, id);
            const raw = rawSegmentsOf(details);
            if (details) {
              const relabelled = raw
                ? withLabelsReplaced(raw, [old.label, old.speakerId], reply.label)
                : undefined;
              await writeCachedDetail(
                queryClient,
                id,
                applyToDetails(details, { segments: relabelled, speakers: detailSpeakerMap(next) }),
              );
            }
            return { relabelled: true };
          }
          replaceEntry(speakerId, (entry) => ({ ...entry, name: reply.name ?? trimmed }));
          return { relabelled: false };
        },
        "Failed to rename speaker",
      );
      if (!outcome.ok) return false;
      if (outcome.value.relabelled) {
        loadSpeakers({ force: true, quiet: true }).catch((failure: unknown) =>
          console.warn(`${LOG} Reload after rename failed:`, failure),
        );
      }
      toastSuccess("Speaker renamed");
      return true;
    },
    [change, id, loadSpeakers, queryClient, replaceEntry],
  );

  const deleteSpeaker = useCallback(
    async (speakerId: string) => {
      if (!id) return false;
      let label = "";
      const outcome = await change(
        (current, raw) => {
          const speaker = current.find((s) => s.speakerId === speakerId);
          if (!speaker) return null;
          label = speaker.label;
          return {
            list: current.filter((s) => s !== speaker),
            segments: raw
              ? withLabelsReplaced(raw, [speaker.label, speaker.speakerId], "")
              : undefined,
          };
        },
        () => api.deleteSpeakerByLabel(id, label),
        "Failed to delete speaker",
      );
      if (outcome.ok) toastSuccess("Speaker deleted");
      return outcome.ok;
    },
    [change, id],
  );

  const mergeSpeakers = useCallback(
    async (targetId: string, sourceIds: string[]) => {
      if (!id) return false;
      let sourceLabels: string[] = [];
      let targetLabel = "";
      const outcome = await change(
        (current, raw) => {
          const target = current.find((s) => s.speakerId === targetId);
          const sources = current.filter(
            (s) => s.speakerId !== targetId && sourceIds.includes(s.speakerId),
          );
          if (!target || sources.length === 0) return null;
          sourceLabels = sources.map((s) => s.label);
          targetLabel = target.label;
          const from = sources.flatMap((s) => [s.label, s.speakerId]);
          return {
            list: current.filter((s) => !sources.includes(s)),
            segments: raw ? withLabelsReplaced(raw, from, target.label) : undefined,
          };
        },
        () => api.mergeSpeakersByLabel(id, sourceLabels, targetLabel),
        "Failed to merge speakers",
      );
      if (outcome.ok) toastSuccess("Speakers merged");
      return outcome.ok;
    },
    [change, id],
  );

  const changeSpeakerForSegments = useCallback(
    async (
      indices: number[],
      speakerId: string,
      options: { speakersOverride?: TranscriptSpeaker[]; silent?: boolean } = {},
    ) => {
      if (!id || indices.length === 0) return false;
      let missing = false;
      let speaker: TranscriptSpeaker | undefined;
      const outcome = await change(
        (current, raw) => {
          speaker =
            options.speakersOverride?.find((s) => s.speakerId === speakerId) ??
            current.find((s) => s.speakerId === speakerId);
          if (!speaker) {
            missing = true;
            return null;
          }
          const list = current.some((s) => s.speakerId === speaker!.speakerId)
            ? current
            : [...current, speaker];
          return {
            list,
            segments: raw ? withPositionsRelabelled(raw, indices, speaker.label) : undefined,
          };
        },
        () =>
          api.batchEdit(
            id,
            indices.map((segmentIndex) => ({
              type: "edit_speaker" as const,
              segmentIndex,
              speakerId: speaker!.speakerId,
            })),
            { editTranslation: true },
          ),
        "Failed to update speaker",
      );
      if (missing) toastError("Speaker not found");
      if (outcome.ok && !options.silent) toastSuccess("Speaker updated");
      return outcome.ok;
    },
    [change, id],
  );

  const replaceAllSegmentsOfSpeaker = useCallback(
    async (oldId: string, newId: string, options: { newSpeakerName?: string } = {}) => {
      if (!id) return false;
      let newToRecording = false;
      const outcome = await change(
        (current, raw) => {
          const old = current.find((s) => s.speakerId === oldId);
          if (!old) return null;
          const target = current.find((s) => s.speakerId === newId);
          if (target) {
            newToRecording = false;
            return {
              list: current,
              segments: raw
                ? withLabelsReplaced(raw, [old.label, old.speakerId], target.label)
                : undefined,
            };
          }
          newToRecording = true;
          return {
            list: current.map((s) =>
              s === old
                ? {
                    ...s,
                    speakerId: newId,
                    ...(options.newSpeakerName ? { name: options.newSpeakerName } : {}),
                  }
                : s,
            ),
          };
        },
        () =>
          api.replaceSpeakerEverywhere(
            id,
            {
              oldSpeakerId: oldId,
              newSpeakerId: newId,
              ...(newToRecording && options.newSpeakerName
                ? { newSpeakerName: options.newSpeakerName }
                : {}),
            },
            { editTranslation: true },
          ),
        "Failed to reassign segments",
      );
      if (outcome.ok) toastSuccess("All segments reassigned");
      return outcome.ok;
    },
    [change, id],
  );

  const getOldSpeakerSegmentCount = useCallback((indices: number[]): OldSpeakerCount => {
    const first = segmentsRef.current.find((segment) => segment.rawIndex === indices[0]);
    const label = labelOfSegment(first);
    const speaker = label ? listRef.current.find((s) => matches(s, label)) : undefined;
    if (!speaker) return { speakerId: null, totalCount: 0 };
    return {
      speakerId: speaker.speakerId,
      speakerName: speaker.name ?? speaker.label,
      totalCount: speaker.segmentCount,
    };
  }, []);

  const selectSegments = useCallback((indices: number[], label?: string | null) => {
    setSelectedSegmentIndices(indices);
    setPendingLabel(label ?? null);
    setSelectedSpeakerId(null);
  }, []);

  const clearSelection = useCallback(() => {
    setSelectedSegmentIndices([]);
    setSelectedSpeakerId(null);
    setPendingLabel(null);
  }, []);

  const speakers = useMemo(() => sortSpeakers(list), [list]);

  return {
    speakers,
    loading,
    error,
    hasLoaded,
    loadSpeakers,
    selectedSegmentIndices,
    setSelectedSegmentIndices,
    selectedSpeakerId,
    setSelectedSpeakerId,
    selectSegments,
    clearSelection,
    createSpeaker,
    renameSpeaker,
    deleteSpeaker,
    mergeSpeakers,
    changeSpeakerForSegments,
    replaceAllSegmentsOfSpeaker,
    getOldSpeakerSegmentCount,
  };
}

export type SpeakerEditing = ReturnType<typeof useSpeakerEditing>;
