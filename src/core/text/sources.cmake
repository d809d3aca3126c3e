target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/js_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_bounded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_lone_surrogates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8_lossy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_space.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wipe.cpp)
