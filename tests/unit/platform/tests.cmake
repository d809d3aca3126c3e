# The platform adapters' tests: the portable helpers everywhere, each system's twins on it.
set(platform_units prefix_mask text_encoding)
if(WIN32)
  list(APPEND platform_units windows_adapters)
else()
  list(APPEND platform_units locale_languages data_home local_networks)
endif()
foreach(unit ${platform_units})
  velmora_add_unit_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp)
  target_link_libraries(${unit}_test PRIVATE velmora::platform)
endforeach()
if(WIN32)
  # Wine takes the user's languages from the locale, so the test can name the one to expect.
  set_tests_properties(windows_adapters_test PROPERTIES
    ENVIRONMENT "LC_ALL=fr_CA.UTF-8;VELMORA_EXPECTED_LANGUAGE=fr-CA")
endif()

# The Windows network listing runs against interfaces that its runner makes in the Windows
# tests' network namespace.
if(WIN32)
  add_executable(windows_local_networks_test
    ${CMAKE_CURRENT_LIST_DIR}/windows_local_networks_test.cpp)
  target_link_libraries(windows_local_networks_test
    PRIVATE velmora::platform GTest::gtest_main velmora::build_flags)
  add_test(NAME windows_local_networks_test
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows_networks_lab
            $<TARGET_FILE:windows_local_networks_test>)
  set_tests_properties(windows_local_networks_test
    PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
