import "../satellite.css";
import { mountPage } from "../mount-page";
import { OverlayApp } from "../../features/windows";

mountPage("overlay-root", <OverlayApp />);
