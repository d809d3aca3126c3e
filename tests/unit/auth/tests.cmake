velmora_add_unit_test(auth_headers_test
  ${CMAKE_CURRENT_LIST_DIR}/auth_challenge_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digest_authorization_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/basic_authorization_test.cpp)
velmora_add_unit_test(digest_nonces_test ${CMAKE_CURRENT_LIST_DIR}/digest_nonces_test.cpp)
velmora_add_unit_test(keyring_worker_test ${CMAKE_CURRENT_LIST_DIR}/keyring_worker_test.cpp)
velmora_add_unit_test(secret_test ${CMAKE_CURRENT_LIST_DIR}/secret_test.cpp)
