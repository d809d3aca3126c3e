/*
 * Answers the simulator's control requests and runs the connection loop that carries them. The
 * path is cut into segments: the second selects the device by its MAC, the third picks a handler,
 * which checks the JSON body where it needs one before it changes the device. Handlers that change
 * a single device answer with its fresh description, so a client sees the outcome in the same
 * exchange. Refusals become JSON error replies with a status that fits the reason. The handlers
 * keep no state of their own; it lives in the devices, which are passed in by reference.
 */
#include "devsim/control_api.hpp"

#include <algorithm>
#include <boost/beast/core/tcp_stream.hpp>
#include <vector>

#include "devsim/http_io.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

Reply failure(unsigned status, const std::string& why) {
  return jsonReply({{"error", why}}, status);
}

// Cuts at slashes and drops empty pieces, so "/devices//ab/" gives "devices" and "ab". The pieces
// are views into path, whose text must outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path) {
  std::vector<std::string_view> segments;
  while (!path.empty()) {
    const auto slash = path.find('/');
    if (slash != 0) segments.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

Reply changeFaults(SimulatedDevice& device, std::string_view method, std::string_view what,
                   const json& body) {
  if (what == "fault" && method == "POST") {
    auto fault = parseFault(body);
    if (!fault) return failure(400, fault.error);
    device.addFault(*fault.value);
    return jsonReply(device.describe());
  }
  if (what == "faults" && method == "DELETE") {
    device.setFaults({});
    return jsonReply(device.describe());
  }
  if (what == "faults" && method == "PUT") {
    if (!body.is_array()) return failure(400, "the body must be an array of faults");
    // Collected apart first, so that one bad item refuses the whole request and leaves the faults
    // in force as they were.
    std::vector<Fault> faults;
    for (const auto& item : body) {
      auto fault = parseFault(item);
      if (!fault) return failure(400, fault.error);
      faults.push_back(*fault.value);
    }
    device.setFaults(std::move(faults));
    return jsonReply(device.describe());
  }
  return failure(405, "method not allowed");
}

Reply switchChannel(SimulatedDevice& device, std::string_view channel, const json& body) {
  const auto index = parseIndex(channel);
  // The body is checked before the channel, so a malformed body answers 400 even for a channel
  // that does not exist.
  if (!body.is_object() || !body.contains("on") || !body["on"].is_boolean()) {
    return failure(400, "the body must be {\"on\": true|false}");
  }
  if (!index || !device.setSwitch(*index, body["on"].get<bool>())) {
    return failure(404, "no switch channel " + std::string{channel});
  }
  return jsonReply(device.describe());
}

// {"go": "open" | "close" | "stop"} or {"position": 0..100}: as if moved at the wall.
Reply moveCover(SimulatedDevice& device, std::string_view index, const json& body) {
  const auto cover = parseIndex(index);
  // Exactly one member is allowed, so {"go": "open", "position": 50} is refused instead of one of
  // them winning.
  const bool go = body.is_object() && body.size() == 1 && body.contains("go") &&
                  body["go"].is_string();
  const bool position = body.is_object() && body.size() == 1 && body.contains("position") &&
                        body["position"].is_number_unsigned() &&
                        body["position"].get<std::uint64_t>() <= 100;
  // Stays empty unless "go" is a text, and an empty action matches none of the accepted words.
  const std::string action = go ? body["go"].get<std::string>() : std::string{};
  if (!(position || action == "open" || action == "close" || action == "stop")) {
    return failure(400,
                   R"(the body must be {"go": "open"|"close"|"stop"} or {"position": 0..100})");
  }
  using Go = SimulatedDevice::CoverGo;
  const Go what = position           ? Go::toPosition
                  : action == "open" ? Go::open
                  : action == "close" ? Go::close
                                      : Go::stop;
  const std::string why =
      cover ? device.moveCover(*cover, what, position ? body["position"].get<unsigned>() : 0)
            : "no cover " + std::string{index};
  // The wording decides the status: a reason that starts with "no cover" becomes 404, other
  // reasons 409. Rewording that text, here or in the device, changes the status of the reply.
  if (why.starts_with("no cover")) return failure(404, why);
  if (!why.empty()) return failure(409, why);
  return jsonReply(device.describe());
}

// {"on": true|false, "brightness": 0..100}, either or both: as if set at the wall.
Reply setLight(SimulatedDevice& device, std::string_view index, const json& body) {
  const auto light = parseIndex(index);
  // Every member has to pass, so an unknown name refuses the body. An empty object is refused
  // separately, because all_of holds for an empty range.
  const bool valid =
      body.is_object() && !body.empty() &&
      std::all_of(body.items().begin(), body.items().end(), [](const auto& member) {
        if (member.key() == "on") return member.value().is_boolean();
        return member.key() == "brightness" && member.value().is_number_unsigned() &&
               member.value().template get<std::uint64_t>() <= 100;
      });
  if (!valid) return failure(400, R"(the body must be {"on": true|false, "brightness": 0..100})");
  // Left unset when absent, so the device can tell "not mentioned" from false or 0.
  std::optional<bool> on;
  std::optional<unsigned> brightness;
  if (body.contains("on")) on = body["on"].get<bool>();
  if (body.contains("brightness")) brightness = body["brightness"].get<unsigned>();
  const std::string why =
      light ? device.setLight(*light, on, brightness) : "no light " + std::string{index};
  if (!why.empty()) return failure(404, why);
  return jsonReply(device.describe());
}

// {"mode": "relay" | "roller"}: the device's mode changed, as if set in its own settings.
Reply changeMode(SimulatedDevice& device, const json& body) {
  if (!body.is_object() || !body.contains("mode") || !body["mode"].is_string()) {
    return failure(400, R"(the body must be {"mode": "relay"|"roller"})");
  }
  if (auto why = device.setMode(body["mode"].get<std::string>()); !why.empty()) {
    return failure(400, why);
  }
  return jsonReply(device.describe());
}

// {"password": "text" | null, "user": "text"}: a new password, or none.
Reply changePassword(SimulatedDevice& device, const json& body) {
  // The member itself is required: null lifts the password, while leaving it out or giving an
  // empty text is refused.
  if (!body.is_object() || !body.contains("password") ||
      !(body["password"].is_null() ||
        (body["password"].is_string() && !body["password"].get<std::string>().empty()))) {
    return failure(400, "the body must be {\"password\": \"text\" | null, \"user\": \"text\"}");
  }
  std::optional<std::string> user;
  if (body.contains("user")) {
    if (!body["user"].is_string()) return failure(400, "\"user\" must be a text");
    user = body["user"].get<std::string>();
    if (!device.spec().firstGeneration() && *user != "admin") {
      return failure(400, "the user of a later-generation device is always admin");
    }
    // A colon separates the user from what follows it in Basic credentials and in the text that
    // Digest hashes, so a name with one would be ambiguous.
    if (user->empty() || user->find(':') != std::string::npos) {
      return failure(400, "\"user\" must be a non-empty text without a colon");
    }
  }
  std::optional<std::string> password;
  if (body["password"].is_string()) password = body["password"].get<std::string>();
  device.setPassword(std::move(password), std::move(user));
  return jsonReply(device.describe());
}

Reply deviceRequest(SimulatedDevice& device, std::string_view method,
                    const std::vector<std::string_view>& segments, const std::string& body) {
  const std::string_view what = segments.size() > 2 ? segments[2] : std::string_view{};
  // The requests down to reset are settled before the body is parsed, so whatever body they carry
  // is ignored.
  if (segments.size() == 2 && method == "GET") return jsonReply(device.describe());
  if (segments.size() == 3 && what == "requests" && method == "GET") {
    return jsonReply(device.requestLog());
  }
  if (segments.size() == 3 && what == "reset" && method == "POST") {
    device.reset();
    return jsonReply(device.describe());
  }
  // An empty body is read as null, which lets requests without one through, such as DELETE on
  // faults; handlers that need members refuse null with 400. The last argument turns parse
  // exceptions off, so bad JSON comes back as a discarded value.
  const json parsed = json::parse(body.empty() ? std::string{"null"} : body, nullptr, false);
  if (parsed.is_discarded()) return failure(400, "the body is not JSON");
  if (segments.size() == 3 && (what == "fault" || what == "faults")) {
    return changeFaults(device, method, what, parsed);
  }
  if (segments.size() == 3 && what == "password" && method == "PUT") {
    return changePassword(device, parsed);
  }
  if (segments.size() == 4 && what == "nonces" && segments[3] == "expire" && method == "POST") {
    device.expireNonces();
    return jsonReply(device.describe());
  }
  if (segments.size() == 4 && what == "switches" && method == "POST") {
    return switchChannel(device, segments[3], parsed);
  }
  if (segments.size() == 4 && what == "covers" && method == "POST") {
    return moveCover(device, segments[3], parsed);
  }
  if (segments.size() == 4 && what == "lights" && method == "POST") {
    return setLight(device, segments[3], parsed);
  }
  if (segments.size() == 3 && what == "mode" && method == "PUT") return changeMode(device, parsed);
  // Also reached by a known name with an unsupported method, such as GET on mode, which therefore
  // answers 404; only the fault requests and the device list use 405.
  return failure(404, "no such control request");
}

}  // namespace

Reply handleControl(const Devices& devices, std::string_view method, std::string_view target,
                    const std::string& body) {
  const RequestTarget parsed = parseRequestTarget(target);
  // The segments are views into the parsed path, so parsed has to stay in place until the request
  // is answered.
  const auto segments = segmentsOf(parsed.path);
  if (segments.size() == 1 && segments[0] == "reset" && method == "POST") {
    for (const auto& device : devices) device->reset();
    return jsonReply({{"reset", devices.size()}});
  }
  if (segments.empty() || segments[0] != "devices") return failure(404, "no such control request");
  if (segments.size() == 1) {
    if (method != "GET") return failure(405, "method not allowed");
    json list = json::array();
    for (const auto& device : devices) list.push_back(device->describe());
    return jsonReply(list);
  }
  SimulatedDevice* device = findDevice(devices, segments[1]);
  if (device == nullptr) return failure(404, "no device with MAC " + std::string{segments[1]});
  return deviceRequest(*device, method, segments, body);
}

// The coroutine holds only a reference to devices, so they have to outlive every open control
// connection.
boost::asio::awaitable<void> serveControl(boost::asio::ip::tcp::socket socket,
                                          const Devices& devices) {
  boost::beast::tcp_stream stream(std::move(socket));
  // Declared outside the loop because a read may take in bytes of the next request, which the next
  // round then finds here.
  boost::beast::flat_buffer buffer;
  for (;;) {
    const auto request = co_await readRequest(stream, buffer);
    if (!request) co_return;
    const Reply reply =
        handleControl(devices, request->method_string(), request->target(), request->body());
    const Connection wanted = request->keep_alive() ? Connection::keepOpen : Connection::close;
    if (co_await writeReply(stream, reply, wanted) == Connection::close) co_return;
  }
}

}  // namespace velmora::devsim
