// Renders the project's icon at the sizes the build needs: PNGs for the desktop and the
// packages, and the raw 32 × 32 RGBA pixels the program carries as its windows' icon.
//   render_icon <icon.svg> <output folder>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

GdkPixbuf* render(const char* svg, int size) {
  GError* error = nullptr;
  auto* pixbuf = gdk_pixbuf_new_from_file_at_size(svg, size, size, &error);
  if (!pixbuf) {
    std::fprintf(stderr, "render_icon: %s: %s\n", svg, error ? error->message : "unreadable");
    g_clear_error(&error);
    return nullptr;
  }
  // The file's own proportions could give another size; the consumers need exactly this one.
  if (gdk_pixbuf_get_width(pixbuf) != size || gdk_pixbuf_get_height(pixbuf) != size ||
      !gdk_pixbuf_get_has_alpha(pixbuf)) {
    std::fprintf(stderr, "render_icon: %s is not a square image with transparency\n", svg);
    g_object_unref(pixbuf);
    return nullptr;
  }
  return pixbuf;
}

bool write_png(GdkPixbuf* pixbuf, const std::string& path) {
  GError* error = nullptr;
  if (gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr)) return true;
  std::fprintf(stderr, "render_icon: %s: %s\n", path.c_str(), error->message);
  g_clear_error(&error);
  return false;
}

// Rows without the padding GdkPixbuf may add, four bytes a pixel.
bool write_rgba(GdkPixbuf* pixbuf, const std::string& path) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const auto* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int y = 0; y < height; ++y)
    out.write(reinterpret_cast<const char*>(pixels + y * stride), width * 4);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_icon <icon.svg> <output folder>\n");
    return 2;
  }
  const std::string out = argv[2];
  struct Output {
    int size;
    const char* png;
  };
  for (auto [size, png] :
       {Output{32, "32x32.png"}, Output{128, "128x128.png"}, Output{256, "128x128@2x.png"}}) {
    auto* pixbuf = render(argv[1], size);
    if (!pixbuf) return 1;
    bool written = write_png(pixbuf, out + "/" + png) &&
                   (size != 32 || write_rgba(pixbuf, out + "/32x32.rgba"));
    g_object_unref(pixbuf);
    if (!written) return 1;
  }
  return 0;
}
