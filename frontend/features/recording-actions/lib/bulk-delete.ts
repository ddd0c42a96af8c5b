/**
 * Deletes the recordings one after the other, in order, and answers which failed. Every
 * request is made whatever the others did.
 */
export async function deleteInOrder(
  ids: readonly string[],
  remove: (id: string) => Promise<unknown>,
): Promise<string[]> {
  const failed: string[] = [];
  for (const id of ids) {
    try {
      await remove(id);
    } catch (error) {
      console.error(`Failed to delete recording ${id}:`, error);
      failed.push(id);
    }
  }
  return failed;
}

export const recordingsWord = (n: number) => `${n} recording${n === 1 ? "" : "s"}`;
