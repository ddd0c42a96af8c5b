const ADDRESS_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isEmailAddress(text: string): boolean {
  return ADDRESS_PATTERN.test(text.trim());
}

/** The form the code is sent to and verified for. */
export function normaliseEmail(text: string): string {
  return text.trim().toLowerCase();
}
