velmora_add_unit_test(i18n_language_test ${CMAKE_CURRENT_LIST_DIR}/language_test.cpp)
velmora_add_unit_test(i18n_messages_test ${CMAKE_CURRENT_LIST_DIR}/messages_test.cpp)
velmora_add_unit_test(i18n_interpolate_test ${CMAKE_CURRENT_LIST_DIR}/interpolate_test.cpp)
velmora_add_unit_test(i18n_translator_test ${CMAKE_CURRENT_LIST_DIR}/translator_test.cpp)
velmora_add_unit_test(i18n_service_test ${CMAKE_CURRENT_LIST_DIR}/i18n_service_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
