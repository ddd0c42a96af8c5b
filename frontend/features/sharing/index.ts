// Public links to a recording, from the owner's side: the dialog that makes, copies and
// revokes them, and a "Share" button that opens it.
export { ShareButton, type ShareButtonProps } from "./components/ShareButton";
export { ShareDialog, type ShareDialogProps } from "./components/ShareDialog";
export { SHARE_EXPIRY_OPTIONS, type ShareExpiry, type ShareStatus } from "./api/share-link";
