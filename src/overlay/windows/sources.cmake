# The satellite windows' commands are the same on Windows; their placement runs under Wine.
set(overlay_dir "${CMAKE_CURRENT_LIST_DIR}/..")
list(APPEND WINDOWS_SOURCES
  "${PROJECT_SOURCE_DIR}/shell/log_text.cpp"
  "${overlay_dir}/window_placement.cpp"
  "${overlay_dir}/uri_component.cpp"
  "${overlay_dir}/satellite_windows.cpp"
  "${overlay_dir}/close_and_wait.cpp"
  "${overlay_dir}/window_building.cpp"
  "${overlay_dir}/overlay_commands.cpp"
  "${overlay_dir}/card_commands.cpp")
list(APPEND WINDOWS_TESTS "${PROJECT_SOURCE_DIR}/tests/native/overlay/placement_test.cpp")
