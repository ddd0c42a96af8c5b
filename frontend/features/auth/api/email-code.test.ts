import { beforeEach, describe, expect, it, vi } from "vitest";
import { sendEmailCode, verifyEmailCode, type SendCodeAnswer } from "./email-code";
import { NetworkRequester } from "../../../shared/api/network-requester";

vi.mock("../../../shared/api/requester", () => ({ networkRequester: null }));

type Answer = Response | Error;

function requesterAnswering(answer: Answer) {
  const sent: { url: string; init: RequestInit }[] = [];
  const requester = new NetworkRequester({
    baseUrl: "https://api.murvel.test",
    transport: async (url, init) => {
      sent.push({ url, init });
      if (answer instanceof Error) throw answer;
      return answer;
    },
    identity: { hasUser: () => true, getIdToken: async () => "token" },
    track: () => undefined,
  });
  return { requester, sent };
}

const reply = (status: number, body?: unknown) =>
  new Response(body === undefined ? "" : JSON.stringify(body), { status });

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

describe("sendEmailCode", () => {
  it.each<[string, Answer, SendCodeAnswer]>([
    [
      "success with the server's texts",
      reply(200, { message: "Sent", expiresIn: 300 }),
      { success: true, message: "Sent", expiresIn: 300 },
    ],
    [
      "success without them",
      reply(200),
      { success: true, message: "OTP sent successfully", expiresIn: 600 },
    ],
    [
      "400 with error and ttl",
      reply(400, { error: "Wait a little", ttl: 30 }),
      { success: false, error: "Wait a little", ttl: 30 },
    ],
    [
      "400 with ttl only",
      reply(400, { ttl: 12 }),
      { success: false, error: "Invalid request", ttl: 12 },
    ],
    [
      "400 without a body",
      reply(400),
      { success: false, error: "Failed to send verification code" },
    ],
    [
      "429 with a body",
      reply(429, {}),
      { success: false, error: "Too many attempts. Please try again later." },
    ],
    [
      "429 with its text",
      reply(429, { error: "Slow down" }),
      { success: false, error: "Slow down" },
    ],
    [
      "429 without a body",
      reply(429),
      { success: false, error: "Failed to send verification code" },
    ],
    [
      "500 with an error text",
      reply(500, { error: "Mailer down" }),
      { success: false, error: "Mailer down" },
    ],
    [
      "500 without",
      reply(500, { oops: 1 }),
      { success: false, error: "Failed to send verification code" },
    ],
    [
      "network failure",
      new TypeError("Load failed"),
      { success: false, error: "Network error. Please check your connection." },
    ],
  ])("%s", async (_, answer, expected) => {
    const { requester, sent } = requesterAnswering(answer);
    await expect(sendEmailCode("ann@example.com", requester)).resolves.toEqual(expected);
    expect(sent[0]?.url).toBe("https://api.murvel.test/api/v1/auth/email/send-otp");
    expect(sent[0]?.init.body).toBe('{"email":"ann@example.com"}');
    expect((sent[0]?.init.headers as Record<string, string>).Authorization).toBeUndefined();
  });
});

describe("verifyEmailCode", () => {
  it.each<[string, Answer, unknown]>([
    [
      "success",
      reply(200, { data: { token: "custom", user: { uid: "u1" } } }),
      { success: true, token: "custom", user: { uid: "u1" } },
    ],
    [
      "400 with its text",
      reply(400, { error: "Code expired" }),
      { success: false, error: "Code expired" },
    ],
    ["400 with a body", reply(400, {}), { success: false, error: "Invalid verification code" }],
    [
      "403 with an error text",
      reply(403, { error: "Blocked" }),
      { success: false, error: "Blocked" },
    ],
    ["500", reply(500), { success: false, error: "Verification failed. Please try again." }],
    [
      "network failure",
      new TypeError("offline"),
      { success: false, error: "Network error. Please check your connection." },
    ],
  ])("%s", async (_, answer, expected) => {
    const { requester, sent } = requesterAnswering(answer);
    await expect(verifyEmailCode("ann@example.com", "123456", requester)).resolves.toEqual(
      expected,
    );
    expect(sent[0]?.url).toBe("https://api.murvel.test/api/v1/auth/email/verify-otp");
    expect(sent[0]?.init.body).toBe('{"email":"ann@example.com","otp":"123456"}');
  });
});
