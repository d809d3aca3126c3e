target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ascii_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_challenge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/basic_authorization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_nonce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digest_authorization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digest_challenge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digest_nonces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secret.cpp)
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/credential_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyring_worker.cpp)
