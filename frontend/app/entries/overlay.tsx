import { mountPage } from "../mount-page";
import { SatelliteWindow } from "../../features/windows";

mountPage("overlay-root", <SatelliteWindow />);
