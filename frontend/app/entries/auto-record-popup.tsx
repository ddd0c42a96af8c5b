import "../satellite.css";
import { mountPage } from "../mount-page";
import { AutoRecordNoticePage } from "../../features/windows";

mountPage("popup-root", <AutoRecordNoticePage />);
