// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON of the result files, both ways. Writing: strings and numbers
// exactly, whatever the bytes and the locale. Reading: one document into a
// tree of values, strict as RFC 8259 asks (no comments, no trailing commas,
// valid UTF-8), with a nesting limit so that a hostile file cannot exhaust
// the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/expected.h"

namespace trig::json {

// `text` (UTF-8) as a JSON string with its quotes: quote, backslash and
// control characters escaped; a byte that is not part of a valid UTF-8
// sequence becomes U+FFFD, so the file is always valid UTF-8.
std::string quoted(std::string_view text);

// `seconds` with one decimal, "." as the point in every locale.
std::string seconds(double value);

struct Value;
using Array = std::vector<Value>;
// Members in file order, key k for value k; a key appears once (the reader
// refuses repeats).
struct Object {
    std::vector<std::string> keys;
    std::vector<Value> values;
};

struct Value {
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> v;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    const bool* boolean() const { return std::get_if<bool>(&v); }
    const double* number() const { return std::get_if<double>(&v); }
    const std::string* string() const { return std::get_if<std::string>(&v); }
    const Array* array() const { return std::get_if<Array>(&v); }
    const Object* object() const { return std::get_if<Object>(&v); }
    // The member `key` of an object; nothing for another kind or a missing key.
    const Value* member(std::string_view key) const;
};

// Deepest nesting of arrays and objects the reader follows.
inline constexpr int kMaxDepth = 32;

// The document in `text`, or what is wrong with it and at which byte (in
// the interface's language).
Expected<Value> parse(std::string_view text);

}  // namespace trig::json
