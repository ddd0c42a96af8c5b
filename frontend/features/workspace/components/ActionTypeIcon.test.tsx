import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { ActionTypeIcon } from "./ActionTypeIcon";

describe("ActionTypeIcon", () => {
  it("uses the provider's icon and falls back once to the category's", () => {
    render(
      <ActionTypeIcon
        actionType="create_reminder"
        defaultProviderByCategory={{ reminder: "todoist" }}
      />,
    );
    const img = screen.getByAltText("reminder icon");
    expect(img).toHaveAttribute("src", "/action-icons/providers/todoist.svg");
    expect(img).toHaveAttribute("width", "48");
    fireEvent.error(img);
    expect(img).toHaveAttribute("src", "/action-icons/reminder_default.svg");
  });

  it("shows the category icon for a provider without a badge of ours", () => {
    render(
      <ActionTypeIcon
        actionType="send_message"
        defaultProviderByCategory={{ message: "imessage" }}
        size={32}
      />,
    );
    expect(screen.getByAltText("message icon")).toHaveAttribute("src", "/action-icons/message.svg");
  });
});
