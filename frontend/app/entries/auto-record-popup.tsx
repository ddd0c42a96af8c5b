import { mountPage } from "../mount-page";
import { SatelliteWindow } from "../../features/windows";

mountPage("popup-root", <SatelliteWindow />);
