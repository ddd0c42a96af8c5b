import { screen } from "@testing-library/react";

/** The heights of the first level meter's bars, as it last drew them. */
export const levelMeterHeights = () =>
  [
    ...screen.getAllByTestId("level-meter")[0]!.querySelectorAll<HTMLElement>("span[data-height]"),
  ].map((bar) => Number(bar.dataset.height));
