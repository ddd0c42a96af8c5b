// The notification and popup pages share this entry: both mount into "notification-root".
import "../satellite.css";
import { mountPage } from "../mount-page";
import { RecordingPromptPage } from "../../features/windows";

mountPage("notification-root", <RecordingPromptPage />);
