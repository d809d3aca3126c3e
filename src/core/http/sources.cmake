target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/http_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_exchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_get.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_reply.cpp)
