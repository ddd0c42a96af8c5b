# The cursor thread over GetCursorPos.
set(cursor_dir "${CMAKE_CURRENT_LIST_DIR}/..")
list(APPEND WINDOWS_SOURCES
  "${cursor_dir}/cursor_tracker.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/win_cursor_source.cpp")
list(APPEND WINDOWS_TESTS "${CMAKE_CURRENT_LIST_DIR}/win_cursor_source_test.cpp")
