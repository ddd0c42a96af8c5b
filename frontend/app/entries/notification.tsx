// The notification and popup pages share this entry: both mount into "notification-root".
import { mountPage } from "../mount-page";
import { SatelliteWindow } from "../../features/windows";

mountPage("notification-root", <SatelliteWindow />);
