export { ServerNotificationSync } from "./components/ServerNotificationSync";
