// SPDX-License-Identifier: GPL-3.0-or-later
// The little of JSON the result files need: strings and numbers written
// exactly, whatever the bytes and the locale.
#pragma once

#include <string>
#include <string_view>

namespace trig::json {

// `text` (UTF-8) as a JSON string with its quotes: quote, backslash and
// control characters escaped; a byte that is not part of a valid UTF-8
// sequence becomes U+FFFD, so the file is always valid UTF-8.
std::string quoted(std::string_view text);

// `seconds` with one decimal, "." as the point in every locale.
std::string seconds(double value);

}  // namespace trig::json
