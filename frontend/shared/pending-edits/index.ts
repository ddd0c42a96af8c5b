export * from "./apply-pending-edits";
export * from "./pending-edits-store";
