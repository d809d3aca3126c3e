# Checks of the page: its TypeScript type-checks, its own bookkeeping passes its Node tests, and
# its script carries no interface text (every text arrives from the core in the view states).
add_test(NAME web_typecheck
  COMMAND ${VELMORA_NODE} node_modules/typescript/bin/tsc --noEmit -p .
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/src/web)
add_test(NAME web_page_logic
  COMMAND ${VELMORA_NODE} scripts/run-tests.mjs
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/src/web)
add_test(NAME web_script_has_no_catalogue_text
  COMMAND ${CMAKE_COMMAND} -DDIST=${VELMORA_WEB_DIST}
    -P ${CMAKE_CURRENT_LIST_DIR}/script_has_no_catalogue_text.cmake)
set_tests_properties(web_typecheck web_page_logic web_script_has_no_catalogue_text PROPERTIES LABELS web)
