velmora_add_unit_test(i18n_language_test ${CMAKE_CURRENT_LIST_DIR}/language_test.cpp)
velmora_add_unit_test(i18n_messages_test ${CMAKE_CURRENT_LIST_DIR}/messages_test.cpp)
velmora_add_unit_test(i18n_interpolate_test ${CMAKE_CURRENT_LIST_DIR}/interpolate_test.cpp)
velmora_add_unit_test(i18n_translator_test ${CMAKE_CURRENT_LIST_DIR}/translator_test.cpp)
velmora_add_unit_test(i18n_service_test ${CMAKE_CURRENT_LIST_DIR}/i18n_service_test.cpp)
target_link_libraries(i18n_service_test PRIVATE velmora_store_test_support)
velmora_add_unit_test(i18n_message_key_test ${CMAKE_CURRENT_LIST_DIR}/message_key_test.cpp)
velmora_add_unit_test(i18n_format_number_test ${CMAKE_CURRENT_LIST_DIR}/format_number_test.cpp)

# A misspelt message key and a catalogue that strays from the key list stop the build. Each file
# is compiled on its own with the core's include path and must be refused for its reason.
if(NOT CMAKE_CROSSCOMPILING)
  function(velmora_add_compile_refusal_test file reason)
    add_test(NAME i18n_${file}_does_not_compile
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}/src
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/does_not_compile/${file}.cpp)
    # Passes on the compiler's message alone: the file must be refused, and for this reason.
    set_tests_properties(i18n_${file}_does_not_compile PROPERTIES
      LABELS "unit;unit-i18n" PASS_REGULAR_EXPRESSION "${reason}")
  endfunction()
  velmora_add_compile_refusal_test(misspelt_message_key "unknownMessageKey")
  velmora_add_compile_refusal_test(catalogue_out_of_order
    "static.assert(ion)? failed.*catalogue follows the key list")
endif()
