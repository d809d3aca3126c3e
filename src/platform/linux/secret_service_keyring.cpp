// Device passwords in the Secret Service (GNOME Keyring, KWallet and others) through libsecret.
// Each password is one item of the default collection with the attributes "mac", "user" and
// "scheme" (how a device accepted it: "basic" or "digest"); the secret is the password alone.

#include <libsecret/secret.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/system_keyring.hpp"

namespace velmora::platform {
namespace {

struct GErrorFree {
  void operator()(GError* error) const noexcept { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct ItemListFree {
  void operator()(GList* items) const noexcept { g_list_free_full(items, g_object_unref); }
};
struct HashTableUnref {
  void operator()(GHashTable* table) const noexcept { g_hash_table_unref(table); }
};
struct SecretValueUnref {
  void operator()(SecretValue* value) const noexcept { secret_value_unref(value); }
};

constexpr const char* MAC_ATTRIBUTE = "mac";
constexpr const char* USER_ATTRIBUTE = "user";
constexpr const char* SCHEME_ATTRIBUTE = "scheme";
constexpr const char* BASIC_SCHEME = "basic";
constexpr const char* DIGEST_SCHEME = "digest";

const char* schemeText(const auth::Credentials& credentials) {
  return credentials.acceptedWith == auth::AuthScheme::Basic ? BASIC_SCHEME : DIGEST_SCHEME;
}

// An item without the attribute was stored before it was kept; it counts as accepted with
// Digest, so that it is never sent with Basic on a guess.
auth::AuthScheme schemeOf(const char* text) {
  return text != nullptr && std::string_view(text) == BASIC_SCHEME ? auth::AuthScheme::Basic
                                                                    : auth::AuthScheme::Digest;
}

const SecretSchema* deviceSchema() {
  static const SecretSchema schema = [] {
    SecretSchema built{};
    built.name = "com.orbanet.velmora.DevicePassword";
    built.flags = SECRET_SCHEMA_NONE;
    built.attributes[0] = {MAC_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING};
    built.attributes[1] = {USER_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING};
    built.attributes[2] = {SCHEME_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING};
    return built;
  }();
  return &schema;
}

auth::KeyringLookup readItem(SecretRetrievable* item) {
  const std::unique_ptr<GHashTable, HashTableUnref> attributes(
      secret_retrievable_get_attributes(item));
  GError* rawError = nullptr;
  const std::unique_ptr<SecretValue, SecretValueUnref> value(
      secret_retrievable_retrieve_secret_sync(item, nullptr, &rawError));
  const ErrorPtr error(rawError);
  const char* password = value ? secret_value_get_text(value.get()) : nullptr;
  if (error || password == nullptr) return {auth::KeyringStatus::Failed, {}};
  const auto attribute = [&attributes](const char* name) {
    return attributes ? static_cast<const char*>(g_hash_table_lookup(attributes.get(), name))
                      : nullptr;
  };
  const char* user = attribute(USER_ATTRIBUTE);
  return {auth::KeyringStatus::Done,
          auth::Credentials{.user = user ? user : std::string(auth::DIGEST_USER),
                            .password = password,
                            .acceptedWith = schemeOf(attribute(SCHEME_ATTRIBUTE))}};
}

class SecretServiceKeyring final : public auth::Keyring {
 public:
  auth::KeyringLookup lookup(std::string_view mac) override {
    const std::string key(mac);
    GError* rawError = nullptr;
    // Unlocking may show the desktop's own prompt; that is why these calls run off the loops.
    const std::unique_ptr<GList, ItemListFree> items(secret_password_search_sync(
        deviceSchema(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK),
        nullptr, &rawError, MAC_ATTRIBUTE, key.c_str(), nullptr));
    const ErrorPtr error(rawError);
    if (error) return {auth::KeyringStatus::Failed, {}};
    if (!items) return {auth::KeyringStatus::NotFound, {}};
    return readItem(static_cast<SecretRetrievable*>(items->data));
  }

  auth::KeyringStatus store(std::string_view mac, const auth::Credentials& credentials) override {
    // Items are told apart by all their attributes, so an item under another user name would
    // stay beside the new one: the old one goes first.
    if (remove(mac) != auth::KeyringStatus::Done) return auth::KeyringStatus::Failed;
    const std::string key(mac);
    const std::string label = std::string(KEYRING_ENTRY_PREFIX) + key;
    GError* rawError = nullptr;
    const gboolean stored = secret_password_store_sync(
        deviceSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), credentials.password.c_str(),
        nullptr, &rawError, MAC_ATTRIBUTE, key.c_str(), USER_ATTRIBUTE,
        credentials.user.c_str(), SCHEME_ATTRIBUTE, schemeText(credentials), nullptr);
    const ErrorPtr error(rawError);
    return stored && !error ? auth::KeyringStatus::Done : auth::KeyringStatus::Failed;
  }

  auth::KeyringStatus remove(std::string_view mac) override {
    const std::string key(mac);
    GError* rawError = nullptr;
    // Removing nothing is no failure: FALSE without an error only says nothing was there.
    (void)secret_password_clear_sync(deviceSchema(), nullptr, &rawError, MAC_ATTRIBUTE,
                                     key.c_str(), nullptr);
    const ErrorPtr error(rawError);
    return error ? auth::KeyringStatus::Failed : auth::KeyringStatus::Done;
  }
};

}  // namespace

std::shared_ptr<auth::Keyring> systemKeyring() { return std::make_shared<SecretServiceKeyring>(); }

}  // namespace velmora::platform
