// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the bytes of a BMP file hold the whole picture their headers
// describe: a loader would draw a cut-off file without complaint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trig {

// Why the bytes of a BMP file cannot be drawn as they stand (Russian, to
// follow the file name in a message), or nothing.
std::optional<std::string> bitmapFault(std::string_view bytes);

}  // namespace trig
