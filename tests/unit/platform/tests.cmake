# The platform adapters' tests: the portable helpers everywhere, each system's twins on it.
set(platform_units prefix_mask text_encoding)
if(NOT WIN32)
  list(APPEND platform_units locale_languages data_home local_networks)
endif()
foreach(unit ${platform_units})
  velmora_add_unit_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp)
  target_link_libraries(${unit}_test PRIVATE velmora::platform)
endforeach()
