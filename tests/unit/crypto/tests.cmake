# Hashing and random bytes; on Windows from the system's own cryptography (CNG).
if(WIN32)
  velmora_add_unit_test(crypto_primitives_test ${CMAKE_CURRENT_LIST_DIR}/crypto_primitives_test.cpp)
endif()
