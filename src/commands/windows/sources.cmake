list(APPEND WINDOWS_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/os_version.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../platform_info.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/logical_drives.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../recorder_drives.cpp")
list(APPEND WINDOWS_TESTS
  "${CMAKE_CURRENT_LIST_DIR}/os_version_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/logical_drives_test.cpp")
