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
  const [canResend, setCanResend] = useState(false);
  const busy = useRef({ sending: false, verifying: false, resending: false });

  const resetFlow = useCallback(() => {
    setError(null);
    setIsSending(false);
    setIsVerifying(false);
    setIsResending(false);
    setResendCountdown(RESEND_COUNTDOWN_S);
    setCanResend(false);
  }, []);

  const countdownRuns =
    stage === "otp" || (stage === "email" && !canResend && resendCountdown < RESEND_COUNTDOWN_S);

  useEffect(() => {
    if (!countdownRuns || canResend) return;
    const timer = setInterval(() => {
      setResendCountdown((seconds) => {
        if (seconds <= 1) {
          setCanResend(true);
          return 0;
        }
        return seconds - 1;
      });
    }, 1000);
    return () => clearInterval(timer);
  }, [countdownRuns, canResend]);

  const rateLimit = (ttl: number | undefined) => {
    if (ttl !== undefined && ttl > 0) {
      setResendCountdown(ttl);
      setCanResend(false);
    }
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
    const answer = await sendEmailCode(address);
    if (answer.success) {
      resetFlow();
      setOtpEmail(address);
      setStage("otp");
    } else {
      setError(answer.error || "Failed to send verification code");
      rateLimit(answer.ttl);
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
    const answer = await sendEmailCode(otpEmail);
    if (answer.success) {
      setResendCountdown(RESEND_COUNTDOWN_S);
      setCanResend(false);
    } else {
      setError(answer.error || "Failed to resend code");
      rateLimit(answer.ttl);
    }
    setIsResending(false);
    busy.current.resending = false;
  }, [canResend, otpEmail]);

  const goBack = useCallback(() => {
    if (stage === "otp") {
      setStage("email");
      resetFlow();
      setEmail(otpEmail);
    } else {
      setStage("login");
      resetFlow();
    }
  }, [stage, otpEmail, resetFlow]);

  const typeEmail = useCallback((text: string) => {
    setEmail(text);
    setError(null);
  }, []);

  const rateLimited = !canResend && resendCountdown < RESEND_COUNTDOWN_S;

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
