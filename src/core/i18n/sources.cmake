target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detect_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interpolate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages_de.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages_en.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages_es.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages_fr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages_hr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translator.cpp)
target_sources(velmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/i18n_service.cpp)
