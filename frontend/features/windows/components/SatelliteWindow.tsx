/** Content of a satellite window that has nothing to show yet: the window stays transparent. */
export function SatelliteWindow() {
  return null;
}
