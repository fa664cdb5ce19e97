/*
 * Builds the client TLS context and prepares single streams made from it. The context decides
 * which authorities are trusted; the per-stream step ties the certificate to one host, so it must
 * run before the handshake.
 */
#include "platform/net/TlsContext.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>

#include "engine/Log.h"

namespace platform {

std::shared_ptr<boost::asio::ssl::context> MakeTlsContext(const TlsOptions& options) {
  namespace ssl = boost::asio::ssl;
  auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
  boost::system::error_code ec;
  ctx->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                       ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                   ec);
  ctx->set_default_verify_paths(ec);
  // Loading problems are only logged. Verification stays on, so a server whose authority is
  // missing fails its handshake.
  if (ec) engine::Log::Warning("TLS: the system trust store could not be loaded: " + ec.message());
  if (!options.extraCaPem.empty()) {
    ctx->add_certificate_authority(
        boost::asio::buffer(options.extraCaPem.data(), options.extraCaPem.size()), ec);
    if (ec)
      engine::Log::Warning("TLS: an extra certificate authority was refused: " + ec.message());
  }
  ctx->set_verify_mode(ssl::verify_peer);
  return ctx;
}

bool PrepareTlsStream(SSL* ssl, const std::string& host) {
  boost::system::error_code ec;
  // Parsing serves only to tell the two kinds of host apart: an error means a name, success an
  // address literal.
  boost::asio::ip::make_address(host, ec);
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  // A wildcard must fill a whole label: *.example.com can match, w*.example.com cannot.
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (!ec) {
    // Address literals are checked against the certificate's IP entries; no SNI for them.
    return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  }
  if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) return false;
  return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}

}  // namespace platform
