# Fuzz targets of the entry points that take outside input; each file defines
# LLVMFuzzerTestOneInput. Every build replays each target's kept corpus (corpus/<target>/) as an
# ordinary test, so an input that once failed stays fixed under either compiler. With
# VELMORA_FUZZ (Clang only, see bench/fuzz) each target is also built as a libFuzzer program.
set(VELMORA_FUZZ_TARGETS
  identify_device parse_status project_file store_text parse_range json_bounded command_message
  auth_challenge)
set(VELMORA_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

foreach(target ${VELMORA_FUZZ_TARGETS})
  add_executable(${target}_replay ${VELMORA_FUZZ_DIR}/${target}_fuzz.cpp
    ${VELMORA_FUZZ_DIR}/replay_main.cpp)
  target_link_libraries(${target}_replay PRIVATE velmora::core velmora::build_flags)
  add_test(NAME fuzz_replay.${target}
    COMMAND ${target}_replay ${VELMORA_FUZZ_DIR}/corpus/${target})
  set_tests_properties(fuzz_replay.${target} PROPERTIES LABELS "unit;fuzz")

  if(VELMORA_FUZZ)
    add_executable(${target}_fuzz ${VELMORA_FUZZ_DIR}/${target}_fuzz.cpp)
    target_link_libraries(${target}_fuzz PRIVATE velmora::core velmora::build_flags)
    target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()
