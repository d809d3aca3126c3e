target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cancel_token.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sleep_for.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spawn_detached.cpp)
