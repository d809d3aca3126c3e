# Boost (Asio, Beast) and nlohmann/json for a cross build. Debian ships neither for mingw, but
# both are header-only, so the build machine's copies serve. /usr/include itself must never be
# on the include path: its C library and system headers would shadow the target's own. A staging
# folder in the build tree holds nothing but links to the two libraries, and the imported
# targets point there.
set(VELMORA_HOST_INCLUDE_DIR /usr/include CACHE PATH
  "Where the build machine's header-only Boost and nlohmann/json live")

set(stage ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${stage})
foreach(library boost nlohmann)
  if(NOT IS_DIRECTORY ${VELMORA_HOST_INCLUDE_DIR}/${library})
    message(FATAL_ERROR "${VELMORA_HOST_INCLUDE_DIR}/${library} is missing; run scripts/bootstrap")
  endif()
  file(CREATE_LINK ${VELMORA_HOST_INCLUDE_DIR}/${library} ${stage}/${library} SYMBOLIC)
endforeach()

# The same lowest versions as the native build asks of find_package.
file(STRINGS ${stage}/boost/version.hpp boost_version REGEX "^#define BOOST_VERSION [0-9]+")
string(REGEX REPLACE ".* ([0-9]+)$" "\\1" boost_version "${boost_version}")
if(boost_version LESS 108100)
  message(FATAL_ERROR "Boost 1.81 or newer is needed, found ${boost_version}")
endif()
file(STRINGS ${stage}/nlohmann/detail/abi_macros.hpp json_version
  REGEX "^#define NLOHMANN_JSON_VERSION_M")
string(REGEX REPLACE ".*MAJOR ([0-9]+).*MINOR ([0-9]+).*" "\\1.\\2" json_version "${json_version}")
if(json_version VERSION_LESS 3.11)
  message(FATAL_ERROR "nlohmann/json 3.11 or newer is needed, found ${json_version}")
endif()

# Imported targets: their include folders count as system headers, as with find_package.
add_library(Boost::headers INTERFACE IMPORTED)
set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage})
# Asio's sockets on Windows are Winsock's.
if(WIN32)
  set_property(TARGET Boost::headers PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 mswsock)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage})
