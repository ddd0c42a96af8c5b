/** The user's id cut or right-padded with "0" to 16 characters. */
export function bindKeyFor(userId: string | null | undefined): string {
  if (!userId) throw new Error("User ID is required to generate bind key");
  return userId.slice(0, 16).padEnd(16, "0");
}
