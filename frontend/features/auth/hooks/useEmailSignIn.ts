import { useCallback, useEffect, useRef, useState } from "react";
import { sendEmailCode, verifyEmailCode } from "../api/email-code";
import { normaliseEmail } from "../lib/email-address";
import { useAuth } from "./useAuth";

export const RESEND_COUNTDOWN_S = 60;

export type LoginStage = "login" | "email" | "otp";

/** The address and code stages of the e-mail sign-in, with the resend countdown. */
export function useEmailSignIn() {
  const { signInWithCustomToken } = useAuth();
  const [stage, setStage] = useState<LoginStage>("login");
  const [email, setEmail] = useState("");
  const [otpEmail, setOtpEmail] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [isSending, setIsSending] = useState(false);
  const [isVerifying, setIsVerifying] = useState(false);
  const [isResending, setIsResending] = useState(false);
  const [resendCountdown, setResendCountdown] = useState(RESEND_COUNTDOWN_S);
  const busy = useRef({ sending: false, verifying: false, resending: false });

  const resetFlow = useCallback(() => {
    setError(null);
    setIsSending(false);
    setIsVerifying(false);
    setIsResending(false);
    setResendCountdown(RESEND_COUNTDOWN_S);
  }, []);

  // The countdown stops at 0, and only then may a code be sent again.
  const canResend = resendCountdown === 0;
  const rateLimited = !canResend && resendCountdown < RESEND_COUNTDOWN_S;
  const countdownRuns = stage === "otp" || (stage === "email" && rateLimited);

  useEffect(() => {
    if (!countdownRuns || canResend) return;
    const timer = setInterval(() => {
      setResendCountdown((seconds) => (seconds <= 1 ? 0 : seconds - 1));
    }, 1000);
    return () => clearInterval(timer);
  }, [countdownRuns, canResend]);

  // Sends a code to `address`; a failure shows its text (or `fallback`) and may start a wait.
  const requestCode = async (address: string, fallback: string): Promise<boolean> => {
    const answer = await sendEmailCode(address);
    if (!answer.success) {
      setError(answer.error || fallback);
      if (answer.ttl !== undefined && answer.ttl > 0) setResendCountdown(answer.ttl);
    }
    return answer.success;
  };

  const chooseEmail = useCallback(() => {
    setStage("email");
    setOtpEmail("");
    resetFlow();
  }, [resetFlow]);

  const send = useCallback(async () => {
    if (busy.current.sending) return;
    busy.current.sending = true;
    setIsSending(true);
    setError(null);
    const address = normaliseEmail(email);
    if (await requestCode(address, "Failed to send verification code")) {
      resetFlow();
      setOtpEmail(address);
      setStage("otp");
    }
    setIsSending(false);
    busy.current.sending = false;
  }, [email, resetFlow]);

  const verify = useCallback(
    async (code: string, resetCells: () => void) => {
      if (busy.current.verifying || !otpEmail) return;
      busy.current.verifying = true;
      setIsVerifying(true);
      setError(null);
      const answer = await verifyEmailCode(otpEmail, code);
      if (answer.success && answer.token) {
        try {
          await signInWithCustomToken(answer.token);
        } catch (failure) {
          console.error("[Login] Signing in with the verified code failed:", failure);
          setError("Authentication failed. Please try again.");
          resetCells();
        }
      } else {
        setError((!answer.success && answer.error) || "Invalid verification code");
        resetCells();
      }
      setIsVerifying(false);
      busy.current.verifying = false;
    },
    [otpEmail, signInWithCustomToken],
  );

  const resend = useCallback(async () => {
    if (!canResend || busy.current.resending || !otpEmail) return;
    busy.current.resending = true;
    setIsResending(true);
    setError(null);
    if (await requestCode(otpEmail, "Failed to resend code")) {
      setResendCountdown(RESEND_COUNTDOWN_S);
    }
    setIsResending(false);
    busy.current.resending = false;
  }, [canResend, otpEmail]);

  const goBack = useCallback(() => {
    resetFlow();
    if (stage === "otp") {
      setStage("email");
      setEmail(otpEmail);
    } else {
      setStage("login");
    }
  }, [stage, otpEmail, resetFlow]);

  const typeEmail = useCallback((text: string) => {
    setEmail(text);
    setError(null);
  }, []);

  return {
    stage,
    email,
    otpEmail,
    error,
    isSending,
    isVerifying,
    isResending,
    resendCountdown,
    canResend,
    rateLimited,
    chooseEmail,
    typeEmail,
    send,
    verify,
    resend,
    goBack,
  };
}
