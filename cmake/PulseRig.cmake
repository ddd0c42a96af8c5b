# Private PulseAudio servers for native tests (scripts/pulse-rig.sh) as CTest fixtures:
# ctest starts each before the first test that requires it and stops it after the last.
#
#   pulse_rig                     sink "speakers" (default) and source "virtual_mic"
#                                 (default), fed by whatever plays into sink "mic_feed"
#   pulse_rig_without_microphone  sink "speakers" only: the default source is a monitor
#
# A test reaches a rig through PULSE_SERVER, e.g.
#   set_tests_properties(t PROPERTIES FIXTURES_REQUIRED pulse_rig
#                        ENVIRONMENT "PULSE_SERVER=${PULSE_RIG_SERVER}")
include_guard(GLOBAL)

set(PULSE_RIG_SCRIPT "${PROJECT_SOURCE_DIR}/scripts/pulse-rig.sh")

function(add_pulse_rig fixture dir)
  add_test(NAME ${fixture}_start COMMAND "${PULSE_RIG_SCRIPT}" start "${dir}" ${ARGN})
  add_test(NAME ${fixture}_stop COMMAND "${PULSE_RIG_SCRIPT}" stop "${dir}")
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

add_pulse_rig(pulse_rig "${CMAKE_BINARY_DIR}/pulse-rig")
add_pulse_rig(pulse_rig_without_microphone "${CMAKE_BINARY_DIR}/pulse-rig-nomic" --without-microphone)
set(PULSE_RIG_SERVER "unix:${CMAKE_BINARY_DIR}/pulse-rig/native" CACHE INTERNAL "")
set(PULSE_RIG_WITHOUT_MICROPHONE_SERVER "unix:${CMAKE_BINARY_DIR}/pulse-rig-nomic/native" CACHE INTERNAL "")
