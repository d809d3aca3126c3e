# Hashing and random bytes from the system's maintained crypto library: libcrypto (OpenSSL) on
# Linux, CNG (bcrypt.dll) on Windows. The hexadecimal form is portable.
target_sources(velmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hex.cpp)
if(WIN32)
  target_sources(velmora_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/sha256_bcrypt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_bytes_bcrypt.cpp)
  target_link_libraries(velmora_core PRIVATE bcrypt)
else()
  # GLOBAL, so that every target that links the static core library can name libcrypto too.
  find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto GLOBAL)
  target_sources(velmora_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/sha256_openssl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_bytes_openssl.cpp)
  target_link_libraries(velmora_core PRIVATE OpenSSL::Crypto)
endif()
