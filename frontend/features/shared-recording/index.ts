// The public pages of a shared recording, which anyone holding the link may open, with the
// recording's chat in the viewer's browser.
export {
  SharedRecordingByCodePage,
  SharedRecordingByTokenPage,
} from "./components/SharedRecordingPages";
