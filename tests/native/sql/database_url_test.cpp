/*
 * Checks how shell::sql::database_file turns a sqlite: URL into a path under a configuration
 * folder, accepting relative names and refusing every other URL with a fixed message.
 */
#include "shell/plugins/sql/database_url.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseUrl, NamesAFileInsideTheConfigurationFolder) {
  struct Case {
    const char* url;
    const char* file;  // empty: refused with `error`
    const char* error;
  };
  // Leading ./ and subfolders stay inside /cfg/app. These are refused: a .. that climbs out (even
  // after first entering caches), an absolute path, an empty or folder-only name, and any scheme
  // other than sqlite:.
  const Case cases[] = {
      {"sqlite:murvel.db", "/cfg/app/murvel.db", ""},
      {"sqlite:./murvel.db", "/cfg/app/murvel.db", ""},
      {"sqlite:caches/other.db", "/cfg/app/caches/other.db", ""},
      {"sqlite:../murvel.db", "",
       "invalid database URL sqlite:../murvel.db: the file must stay in the app's folder"},
      {"sqlite:caches/../../x.db", "",
       "invalid database URL sqlite:caches/../../x.db: the file must stay in the app's folder"},
      {"sqlite:/etc/passwd", "",
       "invalid database URL sqlite:/etc/passwd: expected sqlite:<file name>"},
      {"sqlite:", "", "invalid database URL sqlite:: expected sqlite:<file name>"},
      {"sqlite:caches/", "", "invalid database URL sqlite:caches/: expected sqlite:<file name>"},
      {"postgres://db/murvel", "",
       "unsupported database URL postgres://db/murvel: only sqlite: URLs are supported"},
      {"murvel.db", "", "unsupported database URL murvel.db: only sqlite: URLs are supported"},
  };
  for (const auto& c : cases) {
    auto file = shell::sql::database_file(c.url, "/cfg/app");
    // An empty file field marks a refused case, so the error text is compared instead of a path.
    if (*c.file) {
      // ASSERT stops before the path is read from a failed result.
      ASSERT_TRUE(file) << c.url << ": " << file.error();
      EXPECT_EQ(file->string(), c.file) << c.url;
    } else {
      ASSERT_FALSE(file) << c.url;
      EXPECT_EQ(file.error(), c.error);
    }
  }
}

}  // namespace
