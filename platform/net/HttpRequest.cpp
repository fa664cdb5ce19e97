/*
 * Maps each request method to its upper-case HTTP token, held in static storage so the returned
 * view stays valid.
 */
#include "platform/net/HttpRequest.h"

namespace platform {

std::string_view HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Head:
      return "HEAD";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Patch:
      return "PATCH";
    case HttpMethod::Delete:
      return "DELETE";
  }
  // Reached only by a value cast from outside the enum.
  return "GET";
}

}  // namespace platform
