#include "shell/asset_scheme.hpp"

#include <glib.h>

#include <string>

#include "shell/asset_request.hpp"
#include "shell/gobject_ptr.hpp"

namespace velmora::shell {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* host = nullptr;
  g_autoptr(GUri) uri =
      g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
  if (uri != nullptr) {
    host = g_uri_get_host(uri);
  }
  // Only the one origin velmora://app serves files; any other host is as missing as a bad path.
  const bool ourOrigin = host != nullptr && std::string_view(host) == "app";
  auto answer = ourOrigin ? answerAssetRequest(g_uri_get_path(uri)) : AssetResponse{};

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

}  // namespace

void registerAssetScheme(WebKitWebContext* context) {
  const std::string scheme(ASSET_SCHEME);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, nullptr, nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
}

}  // namespace velmora::shell
