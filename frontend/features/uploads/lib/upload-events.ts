/** Window event: a recording reached the server or finished processing; lists refetch. */
export const UPLOAD_COMPLETE_EVENT = "upload-complete";

export function announceUploadComplete(): void {
  window.dispatchEvent(new Event(UPLOAD_COMPLETE_EVENT));
}

export const FORMAT_REFUSED_TEXT = "File format is not allowed";
export const FORMAT_REFUSED_DESCRIPTION = "Please upload any of the .mp3, .wav, etc. file formats.";
