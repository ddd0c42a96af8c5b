import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { generateRecordingGradient } from "../lib/gradient";
import type { PendingRecording } from "../lib/types";
import { UploadProgressCard } from "./UploadProgressCard";

const recording = (change: Partial<PendingRecording>): PendingRecording => ({
  id: "r1",
  title: "Weekly sync",
  duration: 3_900_000,
  createdAt: new Date(),
  status: "uploading",
  progress: 42.6,
  gradientData: generateRecordingGradient("r1"),
  ...change,
});

const buttons = () =>
  screen.queryAllByRole("button").map((button) => button.getAttribute("aria-label"));
const noop = () => undefined;
const actions = { onRetry: noop, onDelete: noop, onDismiss: noop };

describe("the upload progress card", () => {
  it.each([
    ["uploading, in memory", { status: "uploading" }, false, [], "43% Completion1h 05m"],
    [
      "uploading, kept",
      { status: "uploading" },
      true,
      ["Delete recording"],
      "43% Completion1h 05mSaved locally",
    ],
    [
      "failed, in memory, with a presigned URL in its error",
      {
        status: "error",
        error:
          "S3 upload failed with status 403 (https://b.s3.amazonaws.com/k?X-Amz-Signature=abc)",
      },
      false,
      ["Dismiss"],
      "Upload failed — S3 upload failed with status 403 to S3",
    ],
    [
      "failed, kept, with nothing left of its error",
      { status: "error", error: "(https://api.example.com/x)" },
      true,
      ["Retry upload", "Delete recording"],
      "Upload failed — Upload failed (saved locally)",
    ],
  ] as const)("%s", (_, change, isDurable, shown, line) => {
    render(<UploadProgressCard recording={recording(change)} isDurable={isDurable} {...actions} />);
    expect(buttons()).toEqual(shown);
    const card = screen.getByTestId("pending-card");
    expect(card.textContent).toContain(line);
    expect(card.textContent).not.toContain("X-Amz-Signature");
  });

  it("shows only the processing account once the backend has the audio", () => {
    render(
      <UploadProgressCard
        recording={recording({ status: "processing", processingStartedAt: Date.now() })}
        isDurable
        {...actions}
      />,
    );
    expect(buttons()).toEqual([]);
    expect(screen.getByText("Summarizing Your Recording Into Notes")).toBeTruthy();
    expect(screen.getByText("Analysing...")).toBeTruthy();
  });
});
