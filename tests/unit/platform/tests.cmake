# The platform adapters' tests; the Linux twins are the ones built and run here.
foreach(unit prefix_mask text_encoding locale_languages data_home local_networks)
  velmora_add_unit_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp)
  target_link_libraries(${unit}_test PRIVATE velmora::platform)
endforeach()
