import { isDesktopShell } from "@shell";
import {
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { AuthContext } from "../../auth";
import { toastError, toastInfo, toastSuccess } from "../../../shared/lib/toasts";
import { saveRecordingAudio } from "../api/audio-store";
import {
  checkImportPaths,
  copyIntoAudioStore,
  pickImportPaths,
  type ImportPath,
} from "../api/import-paths";
import { keepRecordingForUpload } from "../api/local-recording-store";
import { uploadRecording } from "../api/recording-api";
import { subscribeUploadWorkerEvents, triggerProcessing } from "../api/upload-queue-worker";
import { selectMultipleAudioFiles, validateAudioFiles } from "../api/validate-audio-files";
import { generateRecordingGradient } from "../lib/gradient";
import { applyWorkerEvent, updateEntry } from "../lib/pending-entries";
import { importedFileTitle, newId } from "../lib/recording-names";
import type { PendingRecording } from "../lib/types";
import {
  announceUploadComplete,
  FORMAT_REFUSED_DESCRIPTION,
  FORMAT_REFUSED_TEXT,
} from "../lib/upload-events";
import {
  UploadContext,
  type ChosenFile,
  type ImportPathsOptions,
  type UploadContextValue,
} from "../hooks/useUpload";

const TAG = "[UploadContext]";
const SIGN_IN_TEXT = "Please sign in to upload files";
const FAILED_TEXT = "Upload failed. Please try again.";
const DIRECT_UPLOADS_AT_ONCE = 5;

/** One file on its way into the local store: where its bytes come from and what it is. */
interface DurableSource {
  name: string;
  type: string;
  duration: number;
  save(recordingId: string, type: string): Promise<{ path: string; size: number }>;
}

const fromPath = (source: ImportPath): DurableSource => ({
  name: source.name,
  type: source.type,
  duration: 0,
  save: (id, type) => copyIntoAudioStore(id, source, type),
});

const fromFile = ({ file, duration }: ChosenFile): DurableSource => ({
  name: file.name,
  type: file.type,
  duration,
  save: (id, type) => saveRecordingAudio(id, file, type),
});

function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}

async function eachAtMost<T>(items: readonly T[], limit: number, work: (item: T) => Promise<void>) {
  let next = 0;
  const lane = async () => {
    while (next < items.length) await work(items[next++]!);
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, lane));
}

function newEntry(name: string, duration: number): PendingRecording {
  const id = newId();
  return {
    id,
    title: importedFileTitle(name),
    duration,
    createdAt: new Date(),
    status: "uploading",
    progress: 0,
    gradientData: generateRecordingGradient(id),
  };
}

/** Turns chosen files into recordings and keeps their pending entries. */
export function UploadProvider({ children }: { children: ReactNode }) {
  const [pendingRecordings, setPending] = useState<PendingRecording[]>([]);
  const userId = useContext(AuthContext)?.user?.uid ?? null;
  const userRef = useRef(userId);
  const pendingRef = useRef(pendingRecordings);
  useEffect(() => {
    userRef.current = userId;
    pendingRef.current = pendingRecordings;
  });

  useEffect(() => {
    if (!isDesktopShell()) return;
    return subscribeUploadWorkerEvents((event) => {
      console.info(`${TAG} Worker event: ${event.type} for ${event.recordingId}`, event.data);
      const known = pendingRef.current.some((entry) => entry.id === event.recordingId);
      setPending((entries) => applyWorkerEvent(entries, event, Date.now()));
      if (known && event.type === "completed") announceUploadComplete();
    });
  }, []);

  const change = useCallback(
    (id: string, update: Partial<PendingRecording>) =>
      setPending((entries) => updateEntry(entries, id, update)),
    [],
  );

  const addEntries = useCallback((entries: PendingRecording[]) => {
    setPending((existing) => [...entries, ...existing]);
  }, []);

  const makeDurable = useCallback(
    async (source: DurableSource, user: string): Promise<boolean> => {
      const entry = newEntry(source.name, source.duration);
      addEntries([entry]);
      const type = source.type || "audio/wav";
      try {
        const saved = await source.save(entry.id, type);
        await keepRecordingForUpload({
          id: entry.id,
          userId: user,
          title: entry.title,
          duration: source.duration,
          size: saved.size,
          localAudioPath: saved.path,
          mimeType: type,
          gradientData: entry.gradientData,
          createdAt: entry.createdAt.toISOString(),
        });
        change(entry.id, { progress: 5 });
        return true;
      } catch (error) {
        console.error(`${TAG} Failed to keep ${source.name}:`, error);
        change(entry.id, { status: "error", error: messageOf(error, "Failed to save file") });
        return false;
      }
    },
    [addEntries, change],
  );

  const keepAll = useCallback(
    async (sources: DurableSource[], onDone?: () => void): Promise<number> => {
      const user = userRef.current;
      if (!user) {
        toastError(SIGN_IN_TEXT);
        return 0;
      }
      let saved = 0;
      for (const source of sources) if (await makeDurable(source, user)) saved += 1;
      if (saved > 0) {
        void triggerProcessing();
        toastInfo(`${saved} file(s) saved - uploading in background`);
        onDone?.();
        announceUploadComplete();
      }
      return saved;
    },
    [makeDurable],
  );

  const uploadDirectly = useCallback(
    async (files: ChosenFile[], user: string, onDone?: () => void) => {
      const entries = files.map(({ file, duration }) => newEntry(file.name, duration));
      addEntries(entries);
      let succeeded = 0;
      await eachAtMost(
        files.map((file, at) => [file, entries[at]!] as const),
        DIRECT_UPLOADS_AT_ONCE,
        async ([{ file, duration }, entry]) => {
          try {
            await uploadRecording({
              userId: user,
              audioBlob: file,
              duration,
              title: entry.title,
              recordingId: entry.id,
              gradientData: entry.gradientData,
              onProgress: (progress) => change(entry.id, { progress }),
            });
            change(entry.id, {
              status: "processing",
              progress: 100,
              processingStartedAt: Date.now(),
            });
            succeeded += 1;
          } catch (error) {
            change(entry.id, { status: "error", error: messageOf(error, "Upload failed") });
          }
        },
      );
      if (succeeded > 0) {
        toastSuccess(`${succeeded} file(s) uploaded successfully`);
        onDone?.();
        announceUploadComplete();
      }
    },
    [addEntries, change],
  );

  const startMultiUploadWithFiles = useCallback(
    async (files: ChosenFile[], onDone?: () => void) => {
      const user = userRef.current;
      if (!user) {
        toastError(SIGN_IN_TEXT);
        return;
      }
      if (files.length === 0) return;
      try {
        if (isDesktopShell()) await keepAll(files.map(fromFile), onDone);
        else await uploadDirectly(files, user, onDone);
      } catch (error) {
        console.error(`${TAG} Upload failed:`, error);
        toastError(FAILED_TEXT);
      }
    },
    [keepAll, uploadDirectly],
  );

  const importPaths = useCallback(
    async (paths: readonly string[], options: ImportPathsOptions = {}): Promise<number> => {
      if (!userRef.current) {
        toastError(SIGN_IN_TEXT);
        return 0;
      }
      if (paths.length === 0) return 0;
      const { validPaths, invalidPaths, unreadablePaths } = await checkImportPaths(paths);
      if (unreadablePaths.length === paths.length) {
        toastError("Could not read the dropped files");
        return 0;
      }
      for (const refused of invalidPaths)
        console.warn(`${TAG} Refused ${refused.name}: ${refused.error}`);
      if (invalidPaths.length > 0)
        toastError(FORMAT_REFUSED_TEXT, { description: FORMAT_REFUSED_DESCRIPTION });
      if (validPaths.length === 0) return 0;
      options.onAccepted?.();
      return keepAll(validPaths.map(fromPath), options.onDone);
    },
    [keepAll],
  );

  // The refusal toast's "Upload Again" opens the picker anew.
  const startAgain = useRef<(onDone?: () => void) => Promise<void>>(async () => undefined);
  const startMultiUpload = useCallback(
    async (onDone?: () => void): Promise<void> => {
      if (!userRef.current) {
        toastError(SIGN_IN_TEXT);
        return;
      }
      const again = {
        label: "Upload Again",
        onClick: () => void startAgain.current(onDone),
      };
      try {
        if (isDesktopShell()) {
          const paths = await pickImportPaths();
          if (paths.length === 0) return;
          const { validPaths, invalidPaths } = await checkImportPaths(paths);
          if (invalidPaths.length > 0)
            toastError(FORMAT_REFUSED_TEXT, {
              description: FORMAT_REFUSED_DESCRIPTION,
              action: again,
            });
          if (validPaths.length > 0) await keepAll(validPaths.map(fromPath), onDone);
          return;
        }
        const files = await selectMultipleAudioFiles();
        if (files.length === 0) return;
        const { validFiles, invalidFiles } = await validateAudioFiles(files);
        if (invalidFiles.length > 0)
          toastError(FORMAT_REFUSED_TEXT, {
            description: FORMAT_REFUSED_DESCRIPTION,
            action: again,
          });
        if (validFiles.length > 0) await startMultiUploadWithFiles(validFiles, onDone);
      } catch (error) {
        console.error(`${TAG} Upload failed:`, error);
        toastError(FAILED_TEXT);
      }
    },
    [keepAll, startMultiUploadWithFiles],
  );

  useEffect(() => {
    startAgain.current = startMultiUpload;
  });

  const removePendingRecording = useCallback(
    (id: string) => setPending((entries) => entries.filter((entry) => entry.id !== id)),
    [],
  );

  const value = useMemo<UploadContextValue>(
    () => ({
      pendingRecordings,
      startMultiUpload,
      startMultiUploadWithFiles,
      importPaths,
      removePendingRecording,
    }),
    [
      pendingRecordings,
      startMultiUpload,
      startMultiUploadWithFiles,
      importPaths,
      removePendingRecording,
    ],
  );

  return <UploadContext.Provider value={value}>{children}</UploadContext.Provider>;
}
