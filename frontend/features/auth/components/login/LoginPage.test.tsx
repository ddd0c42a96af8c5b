import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { sendEmailCode, verifyEmailCode, type SendCodeAnswer } from "../../api/email-code";
import { AuthContext, type AuthContextValue } from "../../hooks/useAuth";
import { BrowserNotOpenedError } from "../../../../shared/lib/open-external-url";
import { withQueryCache } from "../../../../testing/query-client";
import { rememberSignedIn } from "../../lib/session-hint";
import { LoginPage as UnwrappedLoginPage } from "./LoginPage";

// The update dialog on the page reads the installed version through the server-state cache.
const LoginPage = withQueryCache(UnwrappedLoginPage);

vi.mock("../../api/email-code", () => ({ sendEmailCode: vi.fn(), verifyEmailCode: vi.fn() }));

const send = vi.mocked(sendEmailCode);
const verify = vi.mocked(verifyEmailCode);
let auth: AuthContextValue;

function renderPage(loading = false) {
  auth = {
    user: null,
    loading,
    error: null,
    signInWithGoogle: vi.fn(),
    signInWithApple: vi.fn(),
    signInWithCustomToken: vi.fn(async () => undefined),
    signOut: vi.fn(),
  };
  render(
    <MemoryRouter>
      <AuthContext.Provider value={auth}>
        <LoginPage />
      </AuthContext.Provider>
    </MemoryRouter>,
  );
}

const button = (name: string) => screen.getByRole("button", { name });
const cells = () => screen.getAllByRole("textbox", { name: /^Digit/ });

async function toAddressStage(address = "  Ann@Example.COM ") {
  fireEvent.click(button("Via Email"));
  fireEvent.change(screen.getByRole("textbox", { name: "Email address" }), {
    target: { value: address },
  });
}

async function toCodeStage() {
  send.mockResolvedValueOnce({ success: true, message: "OTP sent successfully", expiresIn: 600 });
  await toAddressStage();
  await act(async () => fireEvent.click(button("Send Code")));
}

beforeEach(() => {
  send.mockReset();
  verify.mockReset();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => vi.useRealTimers());

describe("the provider buttons", () => {
  it.each([
    ["nobody was signed in last time", false, true],
    ["somebody was signed in last time", true, false],
  ])("while the identity service starts and %s, painted: %s", (_, before, painted) => {
    rememberSignedIn(before);
    renderPage(true);
    expect(screen.queryByRole("button", { name: "Continue with Google" }) !== null).toBe(painted);
    rememberSignedIn(false);
  });

  it("a browser that cannot be opened gives the buttons back at once, says why and keeps the address", async () => {
    renderPage();
    vi.mocked(auth.signInWithGoogle).mockRejectedValueOnce(
      new BrowserNotOpenedError("https://auth.example/start?state=s1"),
    );
    await act(async () => fireEvent.click(button("Continue with Google")));
    expect(button("Continue with Google")).toBeEnabled();
    expect(button("Continue with Apple")).toBeEnabled();
    expect(screen.getByRole("alert")).toHaveTextContent("Your web browser could not be opened.");
    expect(screen.getByRole("textbox", { name: "Sign-in address" })).toHaveValue(
      "https://auth.example/start?state=s1",
    );
  });
});

describe("the address stage", () => {
  it("sends the normalised address and moves on to the code", async () => {
    renderPage();
    await toCodeStage();
    expect(send).toHaveBeenCalledWith("ann@example.com");
    expect(screen.getByRole("heading", { name: "Enter OTP" })).toBeInTheDocument();
    expect(screen.getByText("Resend in 60s")).toBeInTheDocument();
  });

  it.each([
    ["ann@", false],
    ["ann@example", false],
    ["a b@example.com", false],
    ["ann@example.com", true],
  ])("Send Code for %j is enabled: %s", async (address, enabled) => {
    renderPage();
    await toAddressStage(address);
    expect(button("Send Code")).toHaveProperty("disabled", !enabled);
  });

  it.each<[string, SendCodeAnswer, string, boolean]>([
    ["400 with ttl 30", { success: false, error: "Please wait", ttl: 30 }, "Please wait", true],
    ["400 with ttl 60", { success: false, error: "Please wait", ttl: 60 }, "Please wait", false],
    [
      "429",
      { success: false, error: "Too many attempts. Please try again later." },
      "Too many attempts. Please try again later.",
      false,
    ],
    [
      "network error",
      { success: false, error: "Network error. Please check your connection." },
      "Network error. Please check your connection.",
      false,
    ],
    ["no text", { success: false, error: "" }, "Failed to send verification code", false],
  ])("%s shows its text and may rate-limit", async (_, answer, text, limited) => {
    vi.useFakeTimers();
    renderPage();
    send.mockResolvedValueOnce(answer);
    await toAddressStage();
    await act(async () => fireEvent.click(button("Send Code")));

    expect(screen.getByRole("alert")).toHaveTextContent(text);
    expect(button("Send Code")).toHaveProperty("disabled", limited);
    await act(async () => vi.advanceTimersByTime(29_000));
    expect(button("Send Code")).toHaveProperty("disabled", limited);
    await act(async () => vi.advanceTimersByTime(1_000));
    expect(button("Send Code")).toHaveProperty("disabled", false);
  });

  it("typing clears the error; Go back returns to the first stage", async () => {
    renderPage();
    send.mockResolvedValueOnce({ success: false, error: "Invalid request" });
    await toAddressStage();
    await act(async () => fireEvent.click(button("Send Code")));
    fireEvent.change(screen.getByRole("textbox", { name: "Email address" }), {
      target: { value: "ann@example.org" },
    });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.click(button("Go back"));
    expect(screen.getByText("Say hello to Murvel")).toBeInTheDocument();
  });
});

describe("the code cells", () => {
  it("a pasted code with blanks fills all cells in order and is submitted", async () => {
    verify.mockResolvedValueOnce({ success: true, token: "custom-1", user: {} });
    renderPage();
    await toCodeStage();
    await act(async () =>
      fireEvent.paste(cells()[3]!, { clipboardData: { getData: () => "1 2 3 4 5 6" } }),
    );
    expect(cells().map((cell) => (cell as HTMLInputElement).value)).toEqual([
      "1",
      "2",
      "3",
      "4",
      "5",
      "6",
    ]);
    expect(verify).toHaveBeenCalledWith("ann@example.com", "123456");
    expect(auth.signInWithCustomToken).toHaveBeenCalledWith("custom-1");
  });

  it("typing moves the focus on; backspace in an empty cell steps back", async () => {
    renderPage();
    await toCodeStage();
    fireEvent.change(cells()[0]!, { target: { value: "7" } });
    expect(document.activeElement).toBe(cells()[1]);
    fireEvent.change(cells()[1]!, { target: { value: "x" } });
    expect((cells()[1] as HTMLInputElement).value).toBe("");
    fireEvent.keyDown(cells()[1]!, { key: "Backspace" });
    expect(document.activeElement).toBe(cells()[0]);
    expect((cells()[0] as HTMLInputElement).value).toBe("");
    expect(verify).not.toHaveBeenCalled();
  });

  it.each<[string, Awaited<ReturnType<typeof verifyEmailCode>>, boolean, string]>([
    ["a wrong code", { success: false, error: "" }, false, "Invalid verification code"],
    ["the server's text", { success: false, error: "Code expired" }, false, "Code expired"],
    [
      "a refused token",
      { success: true, token: "custom", user: {} },
      true,
      "Authentication failed. Please try again.",
    ],
  ])("%s clears all cells and focuses the first", async (_, answer, tokenRefused, text) => {
    verify.mockResolvedValueOnce(answer);
    renderPage();
    if (tokenRefused) vi.mocked(auth.signInWithCustomToken).mockRejectedValueOnce(new Error("no"));
    await toCodeStage();
    await act(async () => fireEvent.change(cells()[0]!, { target: { value: "654321" } }));
    expect(screen.getByRole("alert")).toHaveTextContent(text);
    expect(cells().every((cell) => (cell as HTMLInputElement).value === "")).toBe(true);
    expect(document.activeElement).toBe(cells()[0]);
  });

  it("resend waits for the countdown, then sends to the same address", async () => {
    vi.useFakeTimers();
    renderPage();
    await toCodeStage();
    await act(async () => vi.advanceTimersByTime(60_000));
    send.mockResolvedValueOnce({ success: true, message: "ok", expiresIn: 600 });
    await act(async () => fireEvent.click(button("Resend")));
    expect(send).toHaveBeenLastCalledWith("ann@example.com");
    expect(screen.getByText("Resend in 60s")).toBeInTheDocument();
  });
});
