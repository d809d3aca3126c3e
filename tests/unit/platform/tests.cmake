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
  set_property(TARGET windows_adapters_test PROPERTY VELMORA_UNIT_TEST_ENVIRONMENT
    "LC_ALL=fr_CA.UTF-8;VELMORA_EXPECTED_LANGUAGE=fr-CA")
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

# The Credential Manager adapter runs the keyring cases against Wine's Credential Manager, which
# keeps its entries in the private Wine prefix of the run.
if(WIN32)
  add_executable(credential_manager_keyring_test
    ${CMAKE_CURRENT_LIST_DIR}/system_keyring_test.cpp)
  target_link_libraries(credential_manager_keyring_test
    PRIVATE velmora::platform velmora::core GTest::gtest_main velmora::build_flags)
  add_test(NAME credential_manager_keyring
    COMMAND credential_manager_keyring_test --gtest_filter=SystemKeyring.*)
  set_tests_properties(credential_manager_keyring PROPERTIES LABELS unit TIMEOUT 120)
endif()

# The Secret Service adapter (Linux) needs a session bus of its own; it is not discovered like
# the others but run twice: with a real keyring daemon, and with a bus that cannot be reached.
if(NOT WIN32)
  add_executable(secret_service_keyring_test
    ${CMAKE_CURRENT_LIST_DIR}/system_keyring_test.cpp)
  target_link_libraries(secret_service_keyring_test
    PRIVATE velmora::platform velmora::core GTest::gtest_main velmora::build_flags)
  add_test(NAME secret_service_keyring
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/with_test_keyring.sh
            $<TARGET_FILE:secret_service_keyring_test> --gtest_filter=SystemKeyring.*)
  add_test(NAME secret_service_absent
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
            DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/velmora-bus
            $<TARGET_FILE:secret_service_keyring_test>
            --gtest_filter=NoSecretService.*)
  set_tests_properties(secret_service_keyring secret_service_absent
    PROPERTIES LABELS unit TIMEOUT 120)
endif()
