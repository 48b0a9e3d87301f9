// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/codepage.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig::json {

// Writing.

std::string quoted(std::string_view text)
{
    // Goes through the text one UTF-8 sequence at a time: longer sequences are copied whole, and
    // only single bytes are tested for escapes.
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    while (!text.empty()) {
        const std::size_t n = trig::utf8SequenceLength(text);
        if (n == 0) {
            // Bytes that do not start a valid sequence are replaced by U+FFFD one at a time, so
            // reading picks up again at the next byte and the output stays valid UTF-8.
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (n > 1) {
            out.append(text.substr(0, n));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
        text.remove_prefix(n);
    }
    return out + "\"";
}

std::string seconds(double value)
{
    // JSON has no form for NaN or infinity, so these are written as 0.0, and so are negative
    // values.
    if (!std::isfinite(value) || value < 0) value = 0;
    char buf[32];
    // to_chars ignores the locale, so the decimal mark stays a point: 12.34 gives 12.3. It writes
    // no terminator, hence the length is taken from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

// Reading.

const Value* Value::member(std::string_view key) const
{
    // A null pointer means either that this is not an object or that the key is absent; a key
    // whose value is JSON null still gives a pointer. The pointer leads into this Value and must
    // not outlive it.
    const Object* o = object();
    if (!o) return nullptr;
    for (std::size_t i = 0; i < o->keys.size(); ++i)
        if (o->keys[i] == key) return &o->values[i];
    return nullptr;
}

namespace {

// A recursive descent parser for one document, used once. The methods share the position `p_`,
// which never passes the end of the text, and the message `error_`. A method that fails records a
// message or leaves that to its caller and returns nullopt, which the callers pass up unchanged
// until document() turns it into the error result.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    Expected<Value> document()
    {
        skipSpace();
        // The depth counts the containers already open, so an outermost object or array enters at
        // depth 1.
        std::optional<Value> v = value(0);
        if (v) {
            skipSpace();
            // One value is the whole document: "1 2" fails here with the position on the 2.
            if (p_ != t_.size()) fail(translate("Register", "текст после документа"));
        }
        // An empty value comes with a message set, so past this test `v` can be dereferenced. The
        // byte in the message counts from 0 and is where parsing stopped, which may lie just after
        // the faulty text.
        if (!error_.empty())
            return unexpected(arg(translate("Register", "%1 (байт %2)"), {error_, std::to_string(p_)}));
        return std::move(*v);
    }

private:
    // Returns nullopt so that a caller can record the message and leave in one statement. The
    // first message wins.
    std::optional<Value> fail(std::string what)
    {
        if (error_.empty()) error_ = std::move(what);
        return std::nullopt;
    }
    bool at(char c) const { return p_ < t_.size() && t_[p_] == c; }
    void skipSpace()
    {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    // Moves the position only on a match. It does not look at what follows: in "trueX" the word is
    // taken and the X is refused by the caller.
    bool literal(std::string_view word)
    {
        if (t_.substr(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // Expects blanks to be skipped already and picks the form by its first character. Whatever
    // starts no other form goes to number(), which refuses it if it is no number either.
    std::optional<Value> value(int depth)
    {
        if (p_ >= t_.size()) return fail(translate("Register", "неожиданный конец"));
        switch (t_[p_]) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': {
            std::optional<std::string> s = string();
            if (!s) return std::nullopt;
            return Value{std::move(*s)};
        }
        case 't':
            if (literal("true")) return Value{true};
            return fail(translate("Register", "не значение"));
        case 'f':
            if (literal("false")) return Value{false};
            return fail(translate("Register", "не значение"));
        case 'n':
            if (literal("null")) return Value{nullptr};
            return fail(translate("Register", "не значение"));
        default: return number();
        }
    }

    std::optional<Value> object(int depth)
    {
        // Bounds the recursion between value(), object() and array(), so deeply nested input gives
        // an error instead of exhausting the stack.
        if (depth > kMaxDepth) return fail(translate("Register", "слишком глубокая вложенность"));
        ++p_;
        Object members;
        skipSpace();
        if (at('}')) {
            ++p_;
            return Value{std::move(members)};
        }
        for (;;) {
            skipSpace();
            if (!at('"')) return fail(translate("Register", "ожидался ключ"));
            std::optional<std::string> key = string();
            if (!key) return std::nullopt;
            // Refusing a repeated key leaves member() with one possible answer. Each key is
            // compared with all earlier ones, so the cost grows with the square of the member
            // count.
            for (const std::string& k : members.keys)
                if (k == *key) return fail(translate("Register", "ключ повторяется"));
            skipSpace();
            if (!at(':')) return fail(translate("Register", "ожидалось «:»"));
            ++p_;
            skipSpace();
            std::optional<Value> v = value(depth);
            if (!v) return std::nullopt;
            // Keys and values are separate lists matched by index, so both grow together and only
            // after the value has parsed.
            members.keys.push_back(std::move(*key));
            members.values.push_back(std::move(*v));
            skipSpace();
            // After a comma the loop demands another key, so {"a":1,} fails at the brace.
            if (at(',')) {
                ++p_;
                continue;
            }
            if (at('}')) {
                ++p_;
                return Value{std::move(members)};
            }
            return fail(translate("Register", "ожидалось «,» или «}»"));
        }
    }

    std::optional<Value> array(int depth)
    {
        if (depth > kMaxDepth) return fail(translate("Register", "слишком глубокая вложенность"));
        ++p_;
        Array items;
        skipSpace();
        if (at(']')) {
            ++p_;
            return Value{std::move(items)};
        }
        for (;;) {
            skipSpace();
            // After a comma a closing bracket is no value, so [1,] is refused here, while [] has
            // been handled above.
            std::optional<Value> v = value(depth);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
            skipSpace();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (at(']')) {
                ++p_;
                return Value{std::move(items)};
            }
            return fail(translate("Register", "ожидалось «,» или «]»"));
        }
    }

    // Reads four hex digits of either case from the position on: "00e9" gives 0xE9. It sets no
    // message, so the caller must call fail().
    std::optional<std::uint32_t> hex4()
    {
        // The position never passes the end, so the subtraction cannot wrap around.
        if (t_.size() - p_ < 4) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[p_++];
            v <<= 4;
            if (isDigit(c)) v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        return v;
    }

    // The position must be on the opening quote. On success it is just past the closing one, and
    // the result holds the text with its escapes resolved.
    std::optional<std::string> string()
    {
        ++p_;  // the opening quote
        std::string out;
        for (;;) {
            if (p_ >= t_.size()) {
                fail(translate("Register", "незакрытая строка"));
                return std::nullopt;
            }
            const unsigned char c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') {
                ++p_;
                return out;
            }
            // JSON allows no raw control characters in a string, so a line break must come as \n.
            if (c < 0x20) {
                fail(translate("Register", "управляющий символ в строке"));
                return std::nullopt;
            }
            if (c == '\\') {
                ++p_;
                if (p_ >= t_.size()) {
                    fail(translate("Register", "незакрытая строка"));
                    return std::nullopt;
                }
                const char e = t_[p_++];
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::optional<std::uint32_t> cp = hex4();
                    if (!cp) {
                        fail(translate("Register", "неверная последовательность \\u"));
                        return std::nullopt;
                    }
                    if (*cp >= 0xD800 && *cp <= 0xDBFF) {
                        if (!literal("\\u")) {
                            fail(translate("Register", "непарный суррогат"));
                            return std::nullopt;
                        }
                        std::optional<std::uint32_t> low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                            fail(translate("Register", "непарный суррогат"));
                            return std::nullopt;
                        }
                        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                        // A low surrogate with no high one before it names no character and has no
                        // valid UTF-8 form.
                        fail(translate("Register", "непарный суррогат"));
                        return std::nullopt;
                    }
                    appendUtf8(out, *cp);
                    break;
                }
                default:
                    fail(translate("Register", "неверная последовательность после «\\»"));
                    return std::nullopt;
                }
                continue;
            }
            // The sequence is checked and copied whole, so the strings handed out hold no broken
            // UTF-8 from the input.
            const std::size_t n = utf8SequenceLength(t_.substr(p_));
            if (n == 0) {
                fail(translate("Register", "не UTF-8"));
                return std::nullopt;
            }
            out.append(t_.substr(p_, n));
            p_ += n;
        }
    }

    std::optional<Value> number()
    {
        // The grammar first, since from_chars takes forms JSON does not.
        const std::size_t start = p_;
        if (at('-')) ++p_;
        auto digits = [&] {
            const std::size_t from = p_;
            while (p_ < t_.size() && isDigit(t_[p_])) ++p_;
            return p_ - from;
        };
        // A leading zero stands alone: in "01" the number ends after the 0, and the 1 is refused
        // by the caller.
        if (at('0')) {
            ++p_;
        } else if (digits() == 0) {
            return fail(translate("Register", "не значение"));
        }
        if (at('.')) {
            ++p_;
            // At least one digit must follow the point, so "1." is refused; the exponent below has
            // the same rule.
            if (digits() == 0) return fail(translate("Register", "неверное число"));
        }
        if (at('e') || at('E')) {
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (digits() == 0) return fail(translate("Register", "неверное число"));
        }
        double d = 0;
        const auto r = std::from_chars(t_.data() + start, t_.data() + p_, d);
        // The grammar has passed, so what is left to catch is a number that a double cannot hold,
        // such as 1e999. The pointer test makes sure that the conversion used the same characters
        // as the grammar.
        if (r.ec != std::errc() || r.ptr != t_.data() + p_)
            return fail(translate("Register", "число вне диапазона"));
        return Value{d};
    }

    // Only a view: the text must outlive the parser. Parsed strings are copies and do not depend
    // on it.
    std::string_view t_;
    std::size_t p_ = 0;
    std::string error_;
};

}  // namespace

Expected<Value> parse(std::string_view text)
{
    return Parser(text).document();
}

}  // namespace trig::json
