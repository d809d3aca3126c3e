# The real program under Xvfb, driven by WebKitWebDriver inside a network namespace of its own.
# Disabled until the driver's session handshake with the program works: the driver starts the
# program with --automation, but the automation session is never created (see the branch notes).
add_test(NAME e2e_main_window
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_e2e $<TARGET_FILE:velmora>)
set_tests_properties(e2e_main_window PROPERTIES LABELS e2e TIMEOUT 900 DISABLED TRUE)
