import { useAuth } from "../../auth";
import { useUploadQueueWorker } from "../hooks/useUploadQueueWorker";

/** Mounted once by the main window's root, inside the session. Draws nothing. */
export function UploadQueueWorkerHost() {
  const { user } = useAuth();
  useUploadQueueWorker(user?.uid);
  return null;
}
