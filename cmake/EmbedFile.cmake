# Links a file into a target as read-only data (no giant C arrays): an assembly stub
# .incbin's the file and exports <symbol>_start / <symbol>_end.
function(embed_file target symbol file)
  set(stub "${CMAKE_CURRENT_BINARY_DIR}/embed_${target}_${symbol}.S")
  file(WRITE "${stub}.in"
    "  .section .rodata\n"
    "  .global ${symbol}_start\n"
    "  .global ${symbol}_end\n"
    "  .balign 16\n"
    "${symbol}_start:\n"
    "  .incbin \"${file}\"\n"
    "${symbol}_end:\n"
    "  .byte 0\n"
    "#if defined(__ELF__)\n"
    "  .section .note.GNU-stack,\"\",%progbits\n"
    "#endif\n")
  configure_file("${stub}.in" "${stub}" COPYONLY)
  set_source_files_properties("${stub}" PROPERTIES OBJECT_DEPENDS "${file}" LANGUAGE ASM)
  target_sources(${target} PRIVATE "${stub}")
endfunction()
