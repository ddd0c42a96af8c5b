// The domain of the object storage that issues the presigned upload addresses; error texts
// that name such an address are shortened to "to S3" before they are shown.
const configured = import.meta.env.VITE_OBJECT_STORAGE_DOMAIN as string | undefined;

export const OBJECT_STORAGE_DOMAIN =
  configured !== undefined && configured.trim() !== "" ? configured.trim() : "amazonaws.com";
