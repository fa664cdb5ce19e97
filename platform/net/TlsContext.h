#pragma once
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream_base.hpp>
#include <memory>
#include <string>

#include "platform/net/TlsOptions.h"

namespace platform {

// A client context that verifies the peer against the system store (and the extra CA).
std::shared_ptr<boost::asio::ssl::context> MakeTlsContext(const TlsOptions& options);

// Sets SNI (for names, not address literals) and host-name verification on a TLS stream.
// False when OpenSSL refused the server name.
bool PrepareTlsStream(SSL* ssl, const std::string& host);

}  // namespace platform
