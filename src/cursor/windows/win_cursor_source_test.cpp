// GetCursorPos through the cursor source reads back where SetCursorPos put the cursor.
#include <gtest/gtest.h>
#include <windows.h>

#include "../cursor_source.hpp"

TEST(WinCursorSource, ReadsWhereTheCursorWasPut) {
  auto source = murvel::cursor::open_cursor_source();
  ASSERT_TRUE(source) << source.error();
  EXPECT_STREQ((*source)->platform(), "Windows");
  for (auto [x, y] : {std::pair{321, 123}, std::pair{10, 700}}) {
    ASSERT_TRUE(SetCursorPos(x, y));
    auto position = (*source)->position();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->x, x);
    EXPECT_EQ(position->y, y);
  }
}
