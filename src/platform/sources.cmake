target_sources(velmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/prefix_mask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp)

if(WIN32)
  # Every Windows twin in the folder, so that none is left out of the build and rots.
  file(GLOB windows_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows/*.cpp)
  target_sources(velmora_platform PRIVATE ${windows_sources})
  target_compile_definitions(velmora_platform PRIVATE
    WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00)
  target_link_libraries(velmora_platform PRIVATE iphlpapi ole32 shell32)
else()
  target_sources(velmora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/linux/data_home.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/local_networks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/locale_languages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/os_error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/preferred_languages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/user_data_folder.cpp)
endif()
