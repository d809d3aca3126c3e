velmora_add_unit_test(shell_asset_request_test ${CMAKE_CURRENT_LIST_DIR}/asset_request_test.cpp)
target_link_libraries(shell_asset_request_test PRIVATE velmora_shell_assets)
velmora_add_unit_test(shell_gtk_thread_test ${CMAKE_CURRENT_LIST_DIR}/gtk_thread_test.cpp)
target_link_libraries(shell_gtk_thread_test PRIVATE velmora_shell_desktop)
velmora_add_unit_test(shell_url_opener_test ${CMAKE_CURRENT_LIST_DIR}/url_opener_test.cpp)
target_link_libraries(shell_url_opener_test PRIVATE velmora_shell_desktop velmora_store_test_support)
# GLib's flags define _REENTRANT, which the unit tests' precompiled header was built without.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/gtk_thread_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_opener_test.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
