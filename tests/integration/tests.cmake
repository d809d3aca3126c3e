# The simulated devices, served in-process over loopback.
add_executable(devsim_test
  ${CMAKE_CURRENT_LIST_DIR}/devsim_device_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/devsim_parts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/devsim_server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/devsim_sign_in_test.cpp)
# The core only for its sign-in header builders: the simulator checks them independently.
target_link_libraries(devsim_test
  PRIVATE velmora::devsim velmora::core GTest::gtest_main velmora::build_flags)
target_compile_definitions(devsim_test
  PRIVATE VELMORA_HOUSEHOLDS_DIR="${PROJECT_SOURCE_DIR}/tools/devsim/households")
gtest_discover_tests(devsim_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS integration)

# The network lab with the mixed household; skipped where namespaces cannot be made.
add_test(NAME lab_smoke
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lab run --devsim $<TARGET_FILE:velmora-devsim>
          -- bash ${CMAKE_CURRENT_LIST_DIR}/lab_smoke_check.sh)
set_tests_properties(lab_smoke PROPERTIES LABELS integration SKIP_RETURN_CODE 77 TIMEOUT 120)

# Device access and discovery against the simulator inside the lab: one run per household.
add_executable(device_lab_test
  ${CMAKE_CURRENT_LIST_DIR}/cover_lab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_lab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fault_zoo_lab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_lab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lab_support.cpp)
target_link_libraries(device_lab_test PRIVATE velmora::core GTest::gtest_main velmora::build_flags)
foreach(household mixed fault_zoo protected covers_lights)
  if(household STREQUAL "mixed")
    set(filter "MixedHousehold.*")
  elseif(household STREQUAL "covers_lights")
    set(filter "CoversAndLights.*")
  elseif(household STREQUAL "protected")
    set(filter "ProtectedHousehold.*")
  else()
    set(filter "FaultZoo.*")
  endif()
  add_test(NAME device_lab_${household}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lab run
            --household ${PROJECT_SOURCE_DIR}/tools/devsim/households/${household}.json
            --devsim $<TARGET_FILE:velmora-devsim>
            -- $<TARGET_FILE:device_lab_test> --gtest_filter=${filter})
  set_tests_properties(device_lab_${household}
    PROPERTIES LABELS integration SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()

# velmora-cli against the simulator inside the lab.
add_test(NAME cli_lab
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lab run --devsim $<TARGET_FILE:velmora-devsim>
          -- bash ${CMAKE_CURRENT_LIST_DIR}/cli_lab_check.sh $<TARGET_FILE:velmora-cli>)
set_tests_properties(cli_lab PROPERTIES LABELS integration SKIP_RETURN_CODE 77 TIMEOUT 180)

# velmora-cli runs where no desktop is installed: nothing of GTK or WebKit is linked.
add_test(NAME cli_links_no_gui
  COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:velmora-cli>
          -P ${CMAKE_CURRENT_LIST_DIR}/cli_links_no_gui.cmake)
set_tests_properties(cli_links_no_gui PROPERTIES LABELS integration)

# velmora-cli signs in with the passwords of a private keyring, inside the lab.
add_executable(keyring_store ${CMAKE_CURRENT_LIST_DIR}/keyring_store.cpp)
target_link_libraries(keyring_store PRIVATE velmora::platform velmora::build_flags)
add_test(NAME cli_lab_keyring
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lab run --devsim $<TARGET_FILE:velmora-devsim>
          -- bash ${PROJECT_SOURCE_DIR}/tests/unit/platform/with_test_keyring.sh
             bash ${CMAKE_CURRENT_LIST_DIR}/cli_keyring_check.sh $<TARGET_FILE:velmora-cli>
                  $<TARGET_FILE:keyring_store>)
set_tests_properties(cli_lab_keyring PROPERTIES LABELS integration SKIP_RETURN_CODE 77 TIMEOUT 180)
