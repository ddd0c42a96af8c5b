/**
 * Holds the place of a part of the page that this build does not have yet: it says so and
 * shows no content of its own.
 */
export function NotAvailableYet({ what }: { what: string }) {
  return (
    <p className="py-12 text-center text-sm text-neutral-500" data-testid="not-available-yet">
      {what} is not available yet.
    </p>
  );
}
