#pragma once
// Masking the secrets of an outside-service client (its API password, the
// tokens it received, the Basic credentials it sends) in the texts that it
// logs, shows, returns or raises.
//
// A secret is masked only where it stands as a credential:
//   - the value of a JSON member whose name says it carries one ("senha",
//     "password", "X-Token", "authorization", ...), as in {"senha":"..."};
//   - the value of such a header line ("X-Token: ...", "Authorization: Basic
//     ...") or of an authorization scheme on its own ("Basic ...", "Bearer ...");
//   - the password of a URL's user info ("https://user:...@host").
// Anywhere else its text is left alone: a password such as "2024" must not
// turn the dates and amounts of an answer into asterisks. A secret counts only
// whole: a header value or URL password that merely begins with it is other text.
//
// The text is read once, from left to right, and every mask is written to the
// result, never read again; so the mask may equal or contain a secret.

#include <string>
#include <vector>

namespace integrations {

// What a masked secret reads as.
inline constexpr const char* kMascaraSegredo = "********";

// The text with every secret (empty ones ignored) masked where it stands as a credential.
std::string MascaraSegredos(const std::string& texto, const std::vector<std::string>& segredos);

} // namespace integrations
