/*
 * Reveals a file on Linux by asking the session bus's FileManager1 service to show it selected,
 * and opens its parent folder through open_folder when that call fails. GLib objects are held in
 * unique_ptrs with matching deleters, so every return frees the connection, the error and the
 * reply.
 */
#include <gio/gio.h>

#include <memory>
#include <system_error>

#include "../reveal_item.hpp"

namespace shell::plugins {
namespace {

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};

// Nautilus, Dolphin, Nemo, Caja and others implement the freedesktop FileManager1
// interface; its ShowItems opens the folder with the item selected.
Result<void> show_items(const std::string& uri) {
  // GLib needs the error slot null before a call that may fill it; the unique_ptr takes ownership
  // afterwards.
  GError* raw_error = nullptr;
  std::unique_ptr<GDBusConnection, ObjectUnref> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  std::unique_ptr<GError, ErrorFree> error(raw_error);
  if (!bus) return make_error(std::string("no session bus: ") + error->message);

  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&uris, "s", uri.c_str());
  raw_error = nullptr;
  // The floating tuple from g_variant_new is consumed by the call, so only the reply is owned
  // here; the call waits at most 5000 ms.
  std::unique_ptr<GVariant, VariantUnref> reply(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &raw_error));
  error.reset(raw_error);
  if (!reply) return make_error(std::string("ShowItems failed: ") + error->message);
  return {};
}

}  // namespace

Result<void> reveal_item_in_folder(const std::filesystem::path& item,
                                   const OpenFolder& open_folder) {
  std::error_code error;
  // An error while checking counts as a missing item.
  if (!std::filesystem::exists(item, error)) {
    return make_error("Item does not exist: " + item.string());
  }
  // Any ShowItems failure, such as no file manager on the bus, leads to the fallback, and its
  // error is dropped.
  if (show_items(file_uri(item))) return {};
  return open_folder(file_uri(item.parent_path()));
}

}  // namespace shell::plugins
