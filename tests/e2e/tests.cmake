# The real program under Xvfb, driven by WebKitWebDriver inside the network lab, so that nothing
# it starts can reach an address outside it. The lab's simulator comes from the same build. Each
# file of the suite is a test of its own, with its own lab and display, so that ctest can run
# them side by side.
file(GLOB e2e_files RELATIVE ${CMAKE_CURRENT_LIST_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/test_*.py)
foreach(file ${e2e_files})
  string(REGEX REPLACE "^test_(.*)\\.py$" "e2e_\\1" name ${file})
  add_test(NAME ${name}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_e2e $<TARGET_FILE:velmora> --only ${file})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 900
    ENVIRONMENT VELMORA_DEVSIM=$<TARGET_FILE:velmora-devsim>)
endforeach()
