export { MainAppPage } from "./components/MainAppPage";
export { type AutoRecordMeetingHandler } from "./hooks/useMainPageWindowEvents";
