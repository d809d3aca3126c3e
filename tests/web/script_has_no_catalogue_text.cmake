# cmake -DDIST=<page build folder> -P script_has_no_catalogue_text.cmake
# Fails when the built page script holds one of the interface's own texts.
file(GLOB scripts ${DIST}/main-*.js)
list(LENGTH scripts count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one main-*.js in ${DIST}, found ${count}")
endif()
file(READ ${scripts} script)

set(texts
  "Wirklich löschen?" "Scannen" "Projekt" "Sprache" "Gerät" "Erneut versuchen"
  "Try again" "Password protected" "Detected, not controllable" "Scan" "Project"
  "Deutsch" "English" "Español" "Français" "Hrvatski" "powered by Orbanet")
set(found "")
foreach(text IN LISTS texts)
  string(FIND "${script}" "${text}" at)
  if(NOT at EQUAL -1)
    list(APPEND found "${text}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "the page script holds interface texts: ${found}")
endif()
message(STATUS "no interface text in ${scripts}")
