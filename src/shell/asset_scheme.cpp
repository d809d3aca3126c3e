#include "shell/asset_scheme.hpp"

#include <glib.h>

#include <memory>
#include <string>
#include <utility>

#include "shell/asset_request.hpp"
#include "shell/gobject_ptr.hpp"

namespace velmora::shell {
namespace {

void finish(WebKitURISchemeRequest* request, const AssetResponse& answer) {
  g_autoptr(GBytes) bytes = g_bytes_new(answer.body.data(), answer.body.size());
  auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                        std::string(answer.reason).c_str());
  // WebKit takes the content type as a bare MIME type (a stylesheet must be exactly "text/css");
  // the charset travels in the Content-Type header.
  const std::string_view contentType = answer.contentType;
  const std::string mimeType(contentType.substr(0, contentType.find(';')));
  webkit_uri_scheme_response_set_content_type(response.get(), mimeType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(contentType).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy",
                              std::string(CONTENT_SECURITY_POLICY).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // The response takes over the headers.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& startStates = *static_cast<const StartStatesSource*>(data);
  g_autoptr(GUri) uri =
      g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
  const char* host = uri != nullptr ? g_uri_get_host(uri) : nullptr;
  // Only the one origin velmora://app serves files; any other host is as missing as a bad path.
  if (host == nullptr || std::string_view(host) != "app") {
    finish(request, AssetResponse{});
    return;
  }
  const std::string path = g_uri_get_path(uri);
  if (!isStartPage(path)) {
    finish(request, answerAssetRequest(path));
    return;
  }
  // The request stays open until the states are in; it is kept alive for that long.
  auto pending = GObjectPtr<WebKitURISchemeRequest>::retain(request);
  startStates([pending = std::make_shared<decltype(pending)>(std::move(pending)),
               path](std::optional<std::string> states) {
    auto answer = answerAssetRequest(path);
    if (states && answer.status == 200) {
      answer.body = withStartStates(std::move(answer.body), *states);
    }
    finish(pending->get(), answer);
  });
}

}  // namespace

void registerAssetScheme(WebKitWebContext* context, StartStatesSource startStates) {
  const std::string scheme(ASSET_SCHEME);
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(), serve, new StartStatesSource(std::move(startStates)),
      [](gpointer data) { delete static_cast<StartStatesSource*>(data); });
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
}

}  // namespace velmora::shell
