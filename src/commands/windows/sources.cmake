list(APPEND WINDOWS_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/os_version.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../platform_info.cpp")
list(APPEND WINDOWS_TESTS "${CMAKE_CURRENT_LIST_DIR}/os_version_test.cpp")
