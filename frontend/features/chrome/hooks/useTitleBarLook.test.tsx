import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { TitleBarControlsProvider } from "../components/TitleBarControlsProvider";
import { useTitleBarControlsContext } from "./useTitleBarControls";
import { useTitleBarDimmed, useTitleBarWhite } from "./useTitleBarLook";

function Bar() {
  const { dimmed, forceWhiteBg } = useTitleBarControlsContext();
  return <p data-testid="bar" data-dimmed={dimmed} data-white={forceWhiteBg} />;
}

function Modal({ dim, white }: { dim: boolean; white: boolean }) {
  useTitleBarDimmed(dim);
  useTitleBarWhite(white);
  return null;
}

function Page({ dim, white, mounted = true }: { dim: boolean; white: boolean; mounted?: boolean }) {
  return (
    <TitleBarControlsProvider>
      <Bar />
      {mounted && <Modal dim={dim} white={white} />}
    </TitleBarControlsProvider>
  );
}

describe("title-bar look while a page shows something over itself", () => {
  it("dims and whitens only while asked, and lifts both when the asker goes", () => {
    const view = render(<Page dim={false} white={false} />);
    const bar = () => view.getByTestId("bar");
    expect(bar().dataset).toMatchObject({ dimmed: "false", white: "false" });
    view.rerender(<Page dim white />);
    expect(bar().dataset).toMatchObject({ dimmed: "true", white: "true" });
    view.rerender(<Page dim={false} white />);
    expect(bar().dataset).toMatchObject({ dimmed: "false", white: "true" });
    view.rerender(<Page dim white mounted={false} />);
    expect(bar().dataset).toMatchObject({ dimmed: "false", white: "false" });
  });
});
