// Choosing the speaker of transcript segments: the assign dialog, then either the change at
// once or the prompt that asks whether all of the old speaker's segments should follow.
import { useState } from "react";
import { toastSuccess } from "../../../shared/lib/toasts";
import type { OldSpeakerCount, Speaker, SpeakerEditing, TranscriptSpeaker } from "../../speakers";

type Prompt =
  | { kind: "existing"; speaker: TranscriptSpeaker }
  | { kind: "new"; name: string }
  | { kind: "library"; speaker: Speaker };

interface Assignment {
  positions: number[];
  old: OldSpeakerCount;
}

const lower = (value: string | null | undefined) => value?.trim().toLowerCase() ?? "";

export function useSpeakerChangeFlow(editing: SpeakerEditing, onDone: () => void) {
  const [assignFor, setAssignFor] = useState<number[] | null>(null);
  const [prompt, setPrompt] = useState<(Prompt & Assignment) | null>(null);
  const [assigning, setAssigning] = useState(false);

  const finish = (name: string, toast = `Segment updated to '${name}'`) => {
    if (toast) toastSuccess(toast);
    editing.clearSelection();
    onDone();
  };

  /** One assignment at a time; later requests while one runs are ignored. */
  const exclusive = async (work: () => Promise<void>) => {
    if (assigning) return;
    setAssigning(true);
    try {
      await work();
    } finally {
      setAssigning(false);
    }
  };

  const open = (positions: number[], label: string | null) => {
    void editing.loadSpeakers();
    editing.selectSegments(positions, label);
    setAssignFor(positions);
  };

  const closeAssign = () => {
    setAssignFor(null);
    editing.clearSelection();
  };

  const current = (): Assignment | null =>
    assignFor ? { positions: assignFor, old: editing.getOldSpeakerSegmentCount(assignFor) } : null;
  const othersLeft = (a: Assignment) =>
    a.old.speakerId !== null && a.old.totalCount > a.positions.length;

  const directAssign = (speakerId: string) =>
    exclusive(async () => {
      const a = current();
      if (!a) return;
      const chosen = editing.speakers.find((s) => s.speakerId === speakerId);
      setAssignFor(null);
      if (chosen && a.old.speakerId !== speakerId && othersLeft(a)) {
        setPrompt({ kind: "existing", speaker: chosen, ...a });
        return;
      }
      const ok = await editing.changeSpeakerForSegments(a.positions, speakerId, { silent: true });
      if (ok) finish(chosen?.name || chosen?.label || "new speaker");
    });

  const createAndAssign = (name: string) =>
    exclusive(async () => {
      const a = current();
      const trimmed = name.trim();
      if (!a || !trimmed) return;
      if (
        editing.speakers.some(
          (s) => lower(s.name) === lower(trimmed) || lower(s.label) === lower(trimmed),
        )
      )
        return;
      setAssignFor(null);
      if (othersLeft(a)) {
        setPrompt({ kind: "new", name: trimmed, ...a });
        return;
      }
      const created = await editing.createSpeaker(trimmed, { silent: true });
      if (!created) return;
      const ok = await editing.changeSpeakerForSegments(a.positions, created.speakerId, {
        speakersOverride: [...editing.speakers, created],
        silent: true,
      });
      if (ok) finish(trimmed);
    });

  const assignLibrarySpeaker = (speaker: Speaker) =>
    exclusive(async () => {
      const a = current();
      if (!a) return;
      const name = speaker.name ?? "";
      setAssignFor(null);
      if (othersLeft(a)) {
        setPrompt({ kind: "library", speaker, ...a });
        return;
      }
      if (a.old.speakerId !== null) {
        const ok = await editing.replaceAllSegmentsOfSpeaker(a.old.speakerId, speaker.speakerId, {
          newSpeakerName: name,
        });
        if (ok) finish(name);
        return;
      }
      const created = await editing.createSpeaker(name, {
        speakerId: speaker.speakerId,
        silent: true,
        failureToast: "Failed to add speaker to recording",
      });
      if (!created) return;
      if (a.positions.length === 0) {
        finish(name, `Added ${name} to this recording`);
        return;
      }
      const ok = await editing.changeSpeakerForSegments(a.positions, created.speakerId, {
        speakersOverride: [...editing.speakers, created],
        silent: true,
      });
      if (ok) finish(name);
    });

  const replaceAll = () =>
    exclusive(async () => {
      if (!prompt?.old.speakerId) return;
      const oldId = prompt.old.speakerId;
      let ok: boolean;
      if (prompt.kind === "new") {
        const created = await editing.createSpeaker(prompt.name, { silent: true });
        ok =
          Boolean(created) &&
          (await editing.replaceAllSegmentsOfSpeaker(oldId, created!.speakerId));
        if (ok) toastSuccess(`All segments updated to '${prompt.name}'`);
      } else if (prompt.kind === "library") {
        ok = await editing.replaceAllSegmentsOfSpeaker(oldId, prompt.speaker.speakerId, {
          newSpeakerName: prompt.speaker.name ?? undefined,
        });
      } else {
        ok = await editing.replaceAllSegmentsOfSpeaker(oldId, prompt.speaker.speakerId);
      }
      if (ok) {
        setPrompt(null);
        finish("", "");
      }
    });

  const replaceSelected = () =>
    exclusive(async () => {
      if (!prompt) return;
      let targetId: string;
      let name: string;
      let override: TranscriptSpeaker[] | undefined;
      if (prompt.kind === "existing") {
        targetId = prompt.speaker.speakerId;
        name = prompt.speaker.name || prompt.speaker.label;
      } else {
        name = prompt.kind === "new" ? prompt.name : (prompt.speaker.name ?? "");
        const created = await editing.createSpeaker(name, {
          silent: true,
          ...(prompt.kind === "library" ? { speakerId: prompt.speaker.speakerId } : {}),
        });
        if (!created) return;
        targetId = created.speakerId;
        override = [...editing.speakers, created];
      }
      const ok = await editing.changeSpeakerForSegments(prompt.positions, targetId, {
        speakersOverride: override,
      });
      if (ok) {
        setPrompt(null);
        finish(name);
      }
    });

  const promptNames = prompt && {
    oldName: prompt.old.speakerName ?? "this speaker",
    newName:
      prompt.kind === "new"
        ? prompt.name
        : prompt.kind === "library"
          ? (prompt.speaker.name ?? "")
          : prompt.speaker.name || prompt.speaker.label,
  };

  return {
    assignOpen: assignFor !== null,
    assignCount: assignFor?.length ?? 0,
    open,
    closeAssign,
    directAssign,
    createAndAssign,
    assignLibrarySpeaker,
    prompt: prompt && {
      ...promptNames!,
      selectedCount: prompt.positions.length,
      totalCount: prompt.old.totalCount,
    },
    assigning,
    replaceAll,
    replaceSelected,
    cancelPrompt: () => {
      setPrompt(null);
      editing.clearSelection();
    },
  };
}
