// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version resource stores its texts in UTF-16; the record and the query paths use UTF-8.
// An unpaired surrogate or a malformed UTF-8 sequence becomes U+FFFD, so no input is rejected.

#include <string>
#include <string_view>

namespace protarion::version {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Cuts text after maxCharacters code points, never inside a multi-byte sequence.
std::string TruncateUtf8(std::string_view text, std::size_t maxCharacters);

}  // namespace protarion::version
