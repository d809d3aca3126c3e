target_sources(velmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hex.cpp)
# Hashing and random bytes from the system's own cryptography on Windows (CNG).
if(WIN32)
  target_sources(velmora_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/random_bytes_bcrypt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sha256_bcrypt.cpp)
  target_link_libraries(velmora_core PRIVATE bcrypt)
endif()
