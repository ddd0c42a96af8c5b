// Sign-in, the session and the login page, as the rest of the app uses them.
export { AccountProfileProvider } from "./components/AccountProfileProvider";
export { AuthProvider } from "./components/AuthProvider";
export { LoginPage } from "./components/login/LoginPage";
export { useAccountProfile } from "./hooks/useAccountProfile";
export { AuthContext, useAuth, type AuthContextValue } from "./hooks/useAuth";
export { announceLogout, AUTH_LOGOUT_EVENT } from "./lib/auth-events";
export { captureInvitationAtLoad } from "./lib/capture-invitation";
export { fetchCurrentOrganization, type CurrentOrganization } from "./api/current-organization";
