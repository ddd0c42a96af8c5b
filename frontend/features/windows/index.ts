export { SatelliteWindow } from "./components/SatelliteWindow";
