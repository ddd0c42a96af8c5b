import { createContext, useContext } from "react";
import type { AuthUser } from "../../../shared/identity/auth-user";

export interface AuthContextValue {
  user: AuthUser | null;
  loading: boolean;
  error: string | null;
  signInWithGoogle(): Promise<void>;
  signInWithApple(): Promise<void>;
  /** Completes a sign-in whose custom token this app asked the backend for (e-mail code). */
  signInWithCustomToken(token: string): Promise<void>;
  signOut(): Promise<void>;
}

export const AuthContext = createContext<AuthContextValue | null>(null);

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error("useAuth must be used within an AuthProvider");
  return value;
}
