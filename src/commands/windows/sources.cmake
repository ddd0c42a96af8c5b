list(APPEND WINDOWS_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/os_version.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../platform_info.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/known_folders.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/file_system.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/replacing_file.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../replacing_file_name.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../output_path.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../file_names.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../../../shell/app_folders.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/logical_drives.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../recorder_drives.cpp")
list(APPEND WINDOWS_TESTS
  "${CMAKE_CURRENT_LIST_DIR}/app_folders_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/os_version_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/output_files_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/logical_drives_test.cpp")
