# Revealing a file in Explorer, with its test.
list(APPEND WINDOWS_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/reveal_item_shell.cpp")
list(APPEND WINDOWS_TESTS
  "${PROJECT_SOURCE_DIR}/tests/native/file_access/reveal_item_windows_test.cpp")
