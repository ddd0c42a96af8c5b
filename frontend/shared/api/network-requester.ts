// The one client of the backend API: builds URLs, adds the bearer identity token, encodes
// bodies, decodes answers, refreshes the token once after a 401 and reports failures.
import { ANALYTICS_EVENTS, type AnalyticsProperties } from "../analytics";

export const TOKEN_CACHE_MS = 45 * 60 * 1000;

/** The identity service as the requester needs it. */
export interface TokenSource {
  hasUser(): boolean;
  getIdToken(forceRefresh: boolean): Promise<string>;
}

export type Transport = (url: string, init: RequestInit) => Promise<Response>;

export interface RequesterDependencies {
  baseUrl: string;
  transport: Transport;
  identity: TokenSource;
  track: (event: string, properties: AnalyticsProperties) => void;
  now?: () => number;
}

export interface RequestOptions {
  method?: string;
  headers?: Record<string, string>;
  query?: Record<string, unknown>;
  body?: unknown;
  auth?: boolean;
  signal?: AbortSignal;
  _isRetry?: boolean;
}

export type VerbOptions = Omit<RequestOptions, "method" | "_isRetry">;

export interface RequestResult<T = unknown> {
  ok: true;
  status: number;
  data: T;
  headers: Headers;
}

export class NetworkRequesterError extends Error {
  override name = "NetworkRequesterError";

  constructor(
    message: string,
    readonly status: number,
    readonly data: unknown = null,
    cause?: unknown,
  ) {
    super(message, cause === undefined ? undefined : { cause });
  }
}

export function isAbsoluteUrl(path: string): boolean {
  return /^https?:\/\//i.test(path);
}

function isSentAsIs(body: object): boolean {
  return (
    (typeof FormData !== "undefined" && body instanceof FormData) ||
    body instanceof URLSearchParams ||
    (typeof Blob !== "undefined" && body instanceof Blob) ||
    body instanceof ArrayBuffer ||
    ArrayBuffer.isView(body) ||
    (typeof ReadableStream !== "undefined" && body instanceof ReadableStream)
  );
}

const hasHeader = (headers: Record<string, string>, name: string): boolean =>
  Object.keys(headers).some((key) => key.toLowerCase() === name.toLowerCase());

function originOf(url: string): string | null {
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

/** The URL without its query: queries may carry secrets, and logs must not. */
function forLog(url: string): string {
  return url.split("?")[0] ?? url;
}

const messageOf = (error: unknown): string =>
  error instanceof Error ? error.message : String(error);

export class NetworkRequester {
  private baseUrl: string;
  private tokenCache: { token: string; expiresAt: number } | null = null;
  private readonly transport: Transport;
  private readonly identity: TokenSource;
  private readonly track: RequesterDependencies["track"];
  private readonly now: () => number;

  constructor(dependencies: RequesterDependencies) {
    this.baseUrl = dependencies.baseUrl.replace(/\/+$/, "");
    this.transport = dependencies.transport;
    this.identity = dependencies.identity;
    this.track = dependencies.track;
    this.now = dependencies.now ?? Date.now;
  }

  setBaseUrl(url: string): void {
    this.baseUrl = url.replace(/\/+$/, "");
  }

  clearTokenCache(): void {
    this.tokenCache = null;
  }

  get<T = unknown>(path: string, options: VerbOptions = {}) {
    return this.request<T>(path, { ...options, method: "GET" });
  }

  post<T = unknown>(path: string, options: VerbOptions = {}) {
    return this.request<T>(path, { ...options, method: "POST" });
  }

  put<T = unknown>(path: string, options: VerbOptions = {}) {
    return this.request<T>(path, { ...options, method: "PUT" });
  }

  patch<T = unknown>(path: string, options: VerbOptions = {}) {
    return this.request<T>(path, { ...options, method: "PATCH" });
  }

  delete<T = unknown>(path: string, options: VerbOptions = {}) {
    return this.request<T>(path, { ...options, method: "DELETE" });
  }

  buildUrl(path: string, query?: Record<string, unknown>): string {
    const base = isAbsoluteUrl(path) ? path : `${this.baseUrl}/${path.replace(/^\//, "")}`;
    const params = new URLSearchParams();
    Object.entries(query ?? {}).forEach(([key, value]) => {
      if (value !== null && value !== undefined) params.append(key, String(value));
    });
    const encoded = params.toString();
    if (encoded === "") return base;
    return `${base}${base.includes("?") ? "&" : "?"}${encoded}`;
  }

  async parseResponseBody(response: Response): Promise<unknown> {
    const text = await response.text();
    if (text === "") return null;
    try {
      return JSON.parse(text) as unknown;
    } catch {
      return text;
    }
  }

  /** The bearer token is ours alone: it never leaves for another origin. */
  private isApiUrl(url: string): boolean {
    const origin = originOf(url);
    return origin !== null && origin === originOf(this.baseUrl);
  }

  async request<T = unknown>(
    path: string,
    options: RequestOptions = {},
  ): Promise<RequestResult<T>> {
    const { method = "GET", query, body, auth = true, signal, _isRetry = false } = options;
    const url = this.buildUrl(path, query);
    const toApi = this.isApiUrl(url);

    const headers: Record<string, string> = { ...options.headers };
    let sentUserToken = false;
    if (auth && toApi) {
      const token = await this.getAuthToken();
      if (token) {
        headers.Authorization = `Bearer ${token}`;
        sentUserToken = true;
      }
    }

    let payload: BodyInit | undefined;
    if (body !== null && typeof body === "object" && !isSentAsIs(body)) {
      payload = JSON.stringify(body);
      if (!hasHeader(headers, "Content-Type")) headers["Content-Type"] = "application/json";
    } else if (body !== undefined) {
      payload = body as BodyInit;
    }
    if (!hasHeader(headers, "Accept")) headers.Accept = "application/json";

    const init: RequestInit = { method, headers, signal };
    if (method !== "GET" && payload !== undefined) init.body = payload;

    const startedAt = this.now();
    let response: Response;
    let data: unknown;
    try {
      response = await this.transport(url, init);
      data = await this.parseResponseBody(response);
    } catch (cause) {
      console.error(`Network request failed: ${method} ${forLog(url)}`);
      this.track(ANALYTICS_EVENTS.ERROR_OCCURRED, {
        error_type: "network_error",
        error_message: messageOf(cause),
        endpoint: path,
        context: "network_requester",
      });
      throw new NetworkRequesterError(
        `Network request failed: ${messageOf(cause)}`,
        0,
        null,
        cause,
      );
    }
    const durationMs = this.now() - startedAt;

    if (!response.ok) {
      // Only a refused token is mended by a fresh one: a request sent without it (a public
      // link, a signed-out user) would meet the same 401 again.
      if (response.status === 401 && !_isRetry && sentUserToken) {
        console.warn("[NetworkRequester] Got 401, attempting token refresh and retry...");
        if (await this.forceRefreshToken()) {
          return this.request<T>(path, { ...options, _isRetry: true });
        }
      }
      const message = `${method} ${path} failed with status ${response.status}`;
      console.error(`[NetworkRequester] ${message}`, data);
      this.track(ANALYTICS_EVENTS.API_ERROR, {
        endpoint: path,
        status_code: response.status,
        error_message: message,
        error_type: "api_error",
        duration_ms: durationMs,
      });
      throw new NetworkRequesterError(message, response.status, data);
    }
    return { ok: true, status: response.status, data: data as T, headers: response.headers };
  }

  async getAuthToken(): Promise<string | null> {
    try {
      if (!this.identity.hasUser()) {
        this.tokenCache = null;
        return null;
      }
      if (this.tokenCache && this.tokenCache.expiresAt > this.now()) return this.tokenCache.token;
      return this.cache(await this.identity.getIdToken(false));
    } catch (error) {
      console.error("Failed to fetch auth token for request:", error);
      this.tokenCache = null;
      return null;
    }
  }

  async forceRefreshToken(): Promise<string | null> {
    this.tokenCache = null;
    try {
      if (!this.identity.hasUser()) return null;
      return this.cache(await this.identity.getIdToken(true));
    } catch (error) {
      console.error("Failed to force refresh auth token:", error);
      this.tokenCache = null;
      return null;
    }
  }

  // Whatever lifetime the identity service gives the token, the app reuses it for 45 minutes.
  private cache(token: string): string {
    this.tokenCache = { token, expiresAt: this.now() + TOKEN_CACHE_MS };
    return token;
  }
}
