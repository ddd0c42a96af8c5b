list(APPEND WINDOWS_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/../mod/permission_type.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../mod/permission_status.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../mod/permission_commands.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../mod/consent_entry.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/running_executable.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/wasapi_microphone_probe.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/registry_consent_store.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/shell_execute_settings_opener.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/gdi_screen_probe.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/run_key_start_at_login.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/windows_permission_platform.cpp")
list(APPEND WINDOWS_TESTS
  "${CMAKE_CURRENT_LIST_DIR}/registry_consent_store_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/run_key_start_at_login_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/system_probes_test.cpp")
