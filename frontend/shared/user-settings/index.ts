// The user's settings, the server's summary configuration and the user's own templates: read by
// the recording page, the generation dialog, the summary views and the settings pages.
export * from "./app-config";
export * from "./custom-templates";
export * from "./user-settings";
