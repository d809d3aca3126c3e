velmora_add_unit_test(observable_test ${CMAKE_CURRENT_LIST_DIR}/observable_test.cpp)
velmora_add_unit_test(loop_tools_test
  ${CMAKE_CURRENT_LIST_DIR}/cancel_token_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core_runner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/one_shot_value_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sleep_for_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spawn_detached_test.cpp)
velmora_add_unit_test(asio_thread_kind_test
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_after_std_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_asio_alone.cpp)
# Which thread class Asio picks depends on what each of these files includes first, which is what
# they test: no precompiled header goes before their own includes.
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_after_std_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_thread_kind_asio_alone.cpp
  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
