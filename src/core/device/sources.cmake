target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_kind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_photos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_state_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_urls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/identify_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_address.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_identifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_channels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vendor.cpp)
