velmora_add_unit_test(bridge_command_table_test ${CMAKE_CURRENT_LIST_DIR}/command_table_test.cpp)
velmora_add_unit_test(bridge_view_channel_test ${CMAKE_CURRENT_LIST_DIR}/view_channel_test.cpp)
# The page's types of the commands, as tools/contract writes them from a command table.
velmora_add_unit_test(bridge_command_types_test ${CMAKE_CURRENT_LIST_DIR}/command_types_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/contract/command_types.cpp
  ${PROJECT_SOURCE_DIR}/tools/contract/typescript_text.cpp)
target_include_directories(bridge_command_types_test PRIVATE ${PROJECT_SOURCE_DIR}/tools/contract)
