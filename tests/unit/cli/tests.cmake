# velmora-cli's own rules: its command line, its two output forms and its project look-ups.
velmora_add_unit_test(cli_test
  ${CMAKE_CURRENT_LIST_DIR}/channel_command_arguments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_output_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse_arguments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_channel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_cli_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_choice_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_output_test.cpp)
target_link_libraries(cli_test PRIVATE velmora::cli)
