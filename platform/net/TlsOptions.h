#pragma once
#include <string>

namespace platform {

// TLS settings of the clients. Certificates are always verified against the system trust
// store and the host name; `extraCaPem` adds authorities (a private server's own CA).
struct TlsOptions {
  std::string extraCaPem;
};

}  // namespace platform
