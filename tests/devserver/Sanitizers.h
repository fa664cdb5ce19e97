#pragma once

namespace devserver::testing {

// The sanitizers' runtime keeps freed memory back and opens files of its own, so tests of
// resident memory or of a process out of descriptors say nothing under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif

}  // namespace devserver::testing
