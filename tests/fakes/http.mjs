// Small HTTP helpers shared by the route families.

export function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    request.on("error", reject);
  });
}

/** JSON when the text is JSON, form fields for form bodies, else the text. */
export function parseBody(request, text) {
  if (text === "") return null;
  try {
    return JSON.parse(text);
  } catch {
    const type = request.headers["content-type"] ?? "";
    return type.includes("application/x-www-form-urlencoded")
      ? Object.fromEntries(new URLSearchParams(text))
      : text;
  }
}

// Pages of the app's own scheme and the browser test's origin both call in, without cookies.
export function allowAnyOrigin(request, response) {
  response.setHeader("Access-Control-Allow-Origin", "*");
  response.setHeader("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
  response.setHeader(
    "Access-Control-Allow-Headers",
    request.headers["access-control-request-headers"] ?? "*",
  );
  response.setHeader("Access-Control-Max-Age", "600");
}

export function sendJson(response, status, value) {
  const text = value === undefined ? "" : JSON.stringify(value);
  response.writeHead(status, text ? { "Content-Type": "application/json" } : {});
  response.end(text);
}

export function sendHtml(response, status, html) {
  response.writeHead(status, { "Content-Type": "text/html; charset=utf-8" });
  response.end(html);
}
