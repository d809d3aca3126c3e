# The real program under Xvfb, driven by WebKitWebDriver inside the network lab, so that nothing
# it starts can reach an address outside it. The lab's simulator comes from the same build.
add_test(NAME e2e_main_window
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_e2e $<TARGET_FILE:velmora>)
set_tests_properties(e2e_main_window PROPERTIES LABELS e2e TIMEOUT 900
  ENVIRONMENT VELMORA_DEVSIM=$<TARGET_FILE:velmora-devsim>)
