// The notification and popup pages share this entry: both mount into "notification-root".
import { mountPage } from "../../app/mount-page";
import { SatelliteWindow } from "../components/SatelliteWindow";

mountPage("notification-root", <SatelliteWindow />);
