import { mountPage } from "../../app/mount-page";
import { SatelliteWindow } from "../components/SatelliteWindow";

mountPage("overlay-root", <SatelliteWindow />);
