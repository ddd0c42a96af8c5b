// The e-mail code road of sign-in. Both calls answer failures as values: the login page shows
// their text, it never has to catch.
import {
  NetworkRequesterError,
  type NetworkRequester,
} from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";

const EMAIL_AUTH_PATH = "/api/v1/auth/email";
const NETWORK_ERROR = "Network error. Please check your connection.";
const DEFAULT_CODE_LIFETIME_S = 600;

export type SendCodeAnswer =
  | { success: true; message: string; expiresIn: number }
  | { success: false; error: string; ttl?: number };

export type VerifyCodeAnswer =
  { success: true; token: string | undefined; user: unknown } | { success: false; error: string };

interface ErrorBody {
  error?: unknown;
  ttl?: unknown;
}

function failureOf(error: unknown): { status: number | undefined; body: ErrorBody | null } {
  if (!(error instanceof NetworkRequesterError)) return { status: undefined, body: null };
  const body =
    error.data !== null && typeof error.data === "object" ? (error.data as ErrorBody) : null;
  return { status: error.status, body };
}

const textOf = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

export async function sendEmailCode(
  email: string,
  requester: NetworkRequester = networkRequester,
): Promise<SendCodeAnswer> {
  try {
    const { data } = await requester.post<{ message?: string; expiresIn?: number } | null>(
      `${EMAIL_AUTH_PATH}/send-otp`,
      { body: { email }, auth: false },
    );
    return {
      success: true,
      message: textOf(data?.message) ?? "OTP sent successfully",
      expiresIn: typeof data?.expiresIn === "number" ? data.expiresIn : DEFAULT_CODE_LIFETIME_S,
    };
  } catch (error) {
    const { status, body } = failureOf(error);
    if (status === 400 && body) {
      const ttl = typeof body.ttl === "number" ? body.ttl : undefined;
      return { success: false, error: textOf(body.error) ?? "Invalid request", ttl };
    }
    if (status === 429 && body) {
      return {
        success: false,
        error: textOf(body.error) ?? "Too many attempts. Please try again later.",
      };
    }
    const serverText = textOf(body?.error);
    if (serverText) return { success: false, error: serverText };
    if (status === 0) return { success: false, error: NETWORK_ERROR };
    return { success: false, error: "Failed to send verification code" };
  }
}

export async function verifyEmailCode(
  email: string,
  otp: string,
  requester: NetworkRequester = networkRequester,
): Promise<VerifyCodeAnswer> {
  try {
    const { data } = await requester.post<{ data?: { token?: string; user?: unknown } } | null>(
      `${EMAIL_AUTH_PATH}/verify-otp`,
      { body: { email, otp }, auth: false },
    );
    return { success: true, token: data?.data?.token, user: data?.data?.user };
  } catch (error) {
    const { status, body } = failureOf(error);
    if (status === 400 && body) {
      return { success: false, error: textOf(body.error) ?? "Invalid verification code" };
    }
    const serverText = textOf(body?.error);
    if (serverText) return { success: false, error: serverText };
    if (status === 0) return { success: false, error: NETWORK_ERROR };
    return { success: false, error: "Verification failed. Please try again." };
  }
}
