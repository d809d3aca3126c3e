target_sources(velmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/prefix_mask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp)

if(WIN32)
  target_sources(velmora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/windows/credential_manager_keyring.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows/local_networks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows/os_error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows/preferred_languages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows/user_data_folder.cpp)
  target_compile_definitions(velmora_platform PRIVATE
    WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00)
  target_link_libraries(velmora_platform PRIVATE advapi32 iphlpapi ole32 shell32)
else()
  target_sources(velmora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/linux/data_home.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/local_networks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/locale_languages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/os_error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/preferred_languages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/secret_service_keyring.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/user_data_folder.cpp)
  # GLOBAL, so that every target that links the static platform library can name it too.
  pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET GLOBAL libsecret-1)
  target_link_libraries(velmora_platform PRIVATE PkgConfig::LIBSECRET)
endif()
velmora_unity_build(velmora_platform)
