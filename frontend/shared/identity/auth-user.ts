export interface AuthUser {
  uid: string;
  email: string | null;
  displayName: string | null;
  photoURL: string | null;
  imageUrl: string | null;
  profileImageUrl: string | null;
  provider: "apple" | "google";
}

/** What the app reads of the identity service's user. */
export interface IdentityUserFields {
  uid: string;
  email: string | null;
  displayName: string | null;
  photoURL: string | null;
  providerData: { providerId: string }[];
}

const APPLE_PROVIDER_ID = "apple.com";

/** E-mail code users sign in with a custom token and count as "google", like the backend does. */
export function toAuthUser(user: IdentityUserFields): AuthUser {
  return {
    uid: user.uid,
    email: user.email,
    displayName: user.displayName,
    photoURL: user.photoURL,
    imageUrl: user.photoURL,
    profileImageUrl: user.photoURL,
    provider: user.providerData[0]?.providerId === APPLE_PROVIDER_ID ? "apple" : "google",
  };
}
