// The page side of the native bridge. The native side injects this script at document
// start into top-level frames of the app's own origin, with the placeholders below
// filled in. Calls travel as JSON text through a WebKit message handler; answers and
// events come back as calls of __resolve and __event.
(function () {
  "use strict";
  if (window.__SHELL__) return;
  var LABEL = __SHELL_LABEL__;
  var KEY = __SHELL_KEY__;
  var UPLOAD_URL = __SHELL_UPLOAD_URL__;
  var channel =
    window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.shell_ipc;
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  var upload = window.fetch.bind(window);
  // A message is rebuilt on the native side's UI thread before anyone sees it, which stops
  // the window painting for as long as that takes; a request body is read on another
  // thread. Only pages of the app's own origin can send one.
  var LARGE_MESSAGE = 1 << 20;
  var canUpload = UPLOAD_URL.indexOf(location.protocol + "//" + location.host + "/") === 0;

  var nextId = 1;
  var pending = new Map();
  var listeners = new Map();

  function toBase64(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function encodeArgs(args) {
    if (args instanceof ArrayBuffer) args = new Uint8Array(args);
    if (ArrayBuffer.isView(args)) {
      var view = new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
      return { kind: "bytes", data: toBase64(view) };
    }
    return { kind: "json", data: args === undefined ? {} : args };
  }

  function invoke(cmd, args) {
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      var message;
      try {
        message = JSON.stringify({ id: id, cmd: String(cmd), key: KEY, payload: encodeArgs(args) });
      } catch (error) {
        reject(String(error));
        return;
      }
      pending.set(id, { resolve: resolve, reject: reject });
      send(id, message);
    });
  }

  function send(id, message) {
    if (message.length < LARGE_MESSAGE || !canUpload) {
      post(message);
      return;
    }
    upload(UPLOAD_URL, { method: "POST", body: message })
      .then(function (response) {
        if (!response.ok) throw new Error("status " + response.status);
      })
      .catch(function (error) {
        resolveCall(id, false, "the call could not be sent: " + String(error));
      });
  }

  function on(event, handler) {
    var set = listeners.get(event);
    if (!set) {
      set = new Set();
      listeners.set(event, set);
    }
    set.add(handler);
    return function () {
      set.delete(handler);
    };
  }

  function resolveCall(id, ok, value) {
    var entry = pending.get(id);
    if (!entry) return;
    pending.delete(id);
    if (ok) entry.resolve(value);
    else entry.reject(typeof value === "string" ? value : JSON.stringify(value));
  }

  function deliver(event, id, payload) {
    var set = listeners.get(event);
    if (!set) return;
    Array.from(set).forEach(function (handler) {
      try {
        handler({ event: event, id: id, payload: payload });
      } catch (error) {
        console.error("[shell] listener of " + event + " failed", error);
      }
    });
  }

  Object.defineProperty(window, "__SHELL__", {
    value: Object.freeze({
      label: LABEL,
      invoke: invoke,
      on: on,
      __resolve: resolveCall,
      __event: deliver,
    }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
