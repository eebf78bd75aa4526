#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The compact form's two layers: zlib compression and base64url.
namespace zarvok::replay {

// `text` in the zlib format, at the best compression.
std::string deflate(std::string_view text);
// What zlib data `data` holds, cut one byte past `most` bytes; none when it
// is not whole zlib data with nothing after it.
std::optional<std::string> inflate(std::string_view data, std::size_t most);

// Base64url (RFC 4648, section 5) without padding.
std::string toBase64Url(std::string_view bytes);
// None for a character outside the alphabet or a length no encoding has.
std::optional<std::string> fromBase64Url(std::string_view text);

} // namespace zarvok::replay
