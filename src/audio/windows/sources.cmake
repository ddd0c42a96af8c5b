set(audio_dir "${CMAKE_CURRENT_LIST_DIR}/..")
list(APPEND WINDOWS_SOURCES
  "${PROJECT_SOURCE_DIR}/shell/base64.cpp"
  "${PROJECT_SOURCE_DIR}/shell/log_text.cpp"
  "${audio_dir}/audio_commands.cpp"
  "${audio_dir}/audio_emitter.cpp"
  "${audio_dir}/audio_log.cpp"
  "${audio_dir}/audio_payload.cpp"
  "${audio_dir}/device_ids.cpp"
  "${audio_dir}/input_device_watch.cpp"
  "${audio_dir}/mic_capture.cpp"
  "${audio_dir}/recording_spool.cpp"
  "${audio_dir}/resampler.cpp"
  "${audio_dir}/sample_format.cpp"
  "${audio_dir}/silence_fill.cpp"
  "${audio_dir}/spool_writer.cpp"
  "${audio_dir}/system_capture.cpp"
  "${audio_dir}/wav_file.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/endpoint_watch.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/endpoints.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/mix_format.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/wasapi_input.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/wasapi_loopback.cpp")
list(APPEND WINDOWS_TESTS
  "${CMAKE_CURRENT_LIST_DIR}/endpoint_watch_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/mix_format_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/wasapi_test.cpp")
