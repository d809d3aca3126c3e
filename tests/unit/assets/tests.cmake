velmora_add_unit_test(embedded_asset_test ${CMAKE_CURRENT_LIST_DIR}/embedded_asset_test.cpp)
target_link_libraries(embedded_asset_test PRIVATE velmora::assets)
target_compile_definitions(embedded_asset_test PRIVATE VELMORA_WEB_DIST="${VELMORA_WEB_DIST}")
