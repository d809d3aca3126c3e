#include "core/device/signed_request.hpp"

#include <chrono>
#include <stdexcept>
#include <utility>
#include <variant>

#include "core/auth/basic_authorization.hpp"
#include "core/auth/client_nonce.hpp"
#include "core/auth/digest_authorization.hpp"
#include "core/auth/digest_challenge.hpp"
#include "core/device/device_control.hpp"
#include "core/text/wipe.hpp"

namespace velmora::device {
namespace {

using Clock = std::chrono::steady_clock;
using ReplyResult = DeviceResult<std::unique_ptr<DeviceReply>>;
using HttpReplyResult = http::HttpResult<std::unique_ptr<DeviceReply>>;

constexpr unsigned UNAUTHORIZED = 401;

enum class PasswordSent { No, Yes };

DeviceError failure(DeviceErrorCode code) { return DeviceError{code, {}}; }

// The final classification of a reply head.
ReplyResult classify(HttpReplyResult reply, PasswordSent sent) {
  if (!reply) return failure(DeviceErrorCode::Unreachable);
  const unsigned status = (*reply)->status();
  // A 401 is outside 200 to 299 as well, so it must be told apart first.
  if (status == UNAUTHORIZED) {
    return failure(sent == PasswordSent::Yes ? DeviceErrorCode::WrongPassword
                                             : DeviceErrorCode::Locked);
  }
  if (status < 200 || status > 299) return DeviceError::httpStatus(status);
  return std::move(*reply);
}

// What is left of the time limit for the next exchange of the same request; zero when spent.
std::chrono::milliseconds timeLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? left : std::chrono::milliseconds{0};
}

// Whether the credentials can answer a challenge of this realm: a key kept in place of the
// password serves its own realm only, that is the device that accepted it.
bool canAnswer(const auth::Credentials& credentials, std::string_view realm) {
  return !credentials.digestKey || credentials.digestKey->realm == realm;
}

std::string digestHeader(const auth::DigestNonces::Use& use, const auth::Credentials& credentials,
                         std::string_view target) {
  const auto cnonce = auth::newClientNonce();
  // Without a random source no safe answer exists; that is a fault of this machine.
  if (!cnonce) throw std::runtime_error("the system's random source failed");
  const std::string_view userHash =
      credentials.digestKey ? credentials.digestKey->userHash.view() : std::string_view{};
  return auth::digestAuthorization(use.challenge, {.user = auth::DIGEST_USER,
                                                   .password = credentials.password.view(),
                                                   .userHash = userHash,
                                                   .method = "GET",
                                                   .uri = target,
                                                   .nonceCount = use.nonceCount,
                                                   .cnonce = *cnonce});
}

// Digest for later generations: answer the remembered nonce, or the first 401's challenge.
boost::asio::awaitable<ReplyResult> sendDigest(DeviceHttp& http, auth::DigestNonces& nonces,
                                               const std::string& mac, DeviceUrl address,
                                               auth::SharedCredentials credentials,
                                               std::chrono::milliseconds timeLimit) {
  const auto deadline = Clock::now() + timeLimit;
  std::optional<std::string> answeredNonce;
  // Whether the nonce answered came from a challenge of this very request, and so cannot have
  // grown old: a refusal of it is a refusal of the password, unless the device says stale.
  bool freshNonce = false;
  std::string header;
  if (auto use = nonces.nextUse(mac); use && canAnswer(*credentials, use->challenge.realm)) {
    header = digestHeader(*use, *credentials, address.target);
    answeredNonce = use->challenge.nonce;
  }
  auto reply = co_await http.get(address.host, address.target, timeLimit, header);
  bool retried = false;
  while (reply && (*reply)->status() == UNAUTHORIZED) {
    const auto choice = auth::chooseDigestChallenge((*reply)->challenges());
    if (std::holds_alternative<auth::ChallengeProblem>(choice)) {
      nonces.forget(mac);
      co_return failure(DeviceErrorCode::AuthUnsupported);
    }
    const auto& challenge = std::get<auth::DigestChallenge>(choice);
    // Another device under this one's address and MAC: what signs in to this one is not sent.
    if (!canAnswer(*credentials, challenge.realm)) {
      nonces.forget(mac);
      co_return failure(DeviceErrorCode::WrongPassword);
    }
    if (answeredNonce) {
      // One retry for a nonce that grew old; a second refusal in a row ends it: never a loop.
      const bool renewed = challenge.stale || (!freshNonce && challenge.nonce != *answeredNonce);
      if (!renewed || retried) {
        nonces.forget(mac);
        co_return failure(DeviceErrorCode::WrongPassword);
      }
      retried = true;
    }
    nonces.remember(mac, challenge);
    header = digestHeader(*nonces.nextUse(mac), *credentials, address.target);
    answeredNonce = challenge.nonce;
    freshNonce = true;
    const auto left = timeLeft(deadline);
    if (left.count() == 0) co_return failure(DeviceErrorCode::Unreachable);
    reply = co_await http.get(address.host, address.target, left, header);
  }
  co_return classify(std::move(reply), answeredNonce ? PasswordSent::Yes : PasswordSent::No);
}

}  // namespace

boost::asio::awaitable<ReplyResult> sendSigned(DeviceHttp& http, auth::DigestNonces& nonces,
                                               const DiscoveredDevice& device,
                                               DeviceUrl address,
                                               auth::SharedCredentials credentials,
                                               std::chrono::milliseconds timeLimit) {
  if (!credentials) {
    co_return classify(co_await http.get(address.host, address.target, timeLimit, {}),
                       PasswordSent::No);
  }
  if (device.generation != 1) {
    co_return co_await sendDigest(http, nonces, device.mac, std::move(address),
                                  std::move(credentials), timeLimit);
  }
  if (credentials->acceptedWith == auth::AuthScheme::Digest) {
    co_return failure(DeviceErrorCode::BasicRefused);
  }
  auto header = auth::basicAuthorization(credentials->user, credentials->password.view());
  // The sign-in form refuses such a user name; one that arrives anyway cannot be right.
  if (!header) co_return failure(DeviceErrorCode::WrongPassword);
  auto reply = co_await http.get(address.host, address.target, timeLimit, std::move(*header));
  // The header carries the password itself; a short one stays in the moved-from buffer.
  text::wipe(*header);
  co_return classify(std::move(reply), PasswordSent::Yes);
}

}  // namespace velmora::device
