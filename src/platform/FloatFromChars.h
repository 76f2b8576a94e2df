#pragma once

#include <charconv>
#include <version>

namespace platform {

// std::from_chars for float and double (general format, same grammar and results) in every
// C++ library: LLVM's libc++ 14, the Android NDK's, has from_chars for integers only.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The reader FloatFromChars uses where the library has none (strtod on the number
// from_chars would read); on its own so the tests hold it to std::from_chars everywhere.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value);

}  // namespace platform
