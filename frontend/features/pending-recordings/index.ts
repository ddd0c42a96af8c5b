// The recordings between Stop (or an import) and the backend's summary, as the library lists them.
export { PendingRecordingsList } from "./components/PendingRecordingsList";
export { usePendingRecordings, type PendingRecordings } from "./hooks/usePendingRecordings";
