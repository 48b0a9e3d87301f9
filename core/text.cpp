// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <utility>

namespace trig {

namespace {

// Holds the run's language and translation hook in one shared object, which setLanguage replaces
// as a whole and translate, language and isRussian read. The arg overloads fill numbered places in
// a text through one template and do not touch that object. askedLanguage only returns a code,
// which takes effect when it is passed to setLanguage.
struct Language {
    std::string code = "ru";
    TranslationHook hook = nullptr;
};

Language& current()
{
    static Language language;
    return language;
}

template <typename Text>
std::string substitute(std::string_view pattern, const std::vector<Text>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // With two arguments "%2" takes args[1], while "%3" fails the bounds check below and is
        // copied as it stands. Only one digit is read, so "%12" is the first argument followed by
        // "2".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string translate(const char* context, const char* source)
{
    const Language& l = current();
    if (l.hook) {
        if (auto text = l.hook(context, source)) return std::move(*text);
    }
    return source;
}

std::string arg(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    return substitute(pattern, std::vector<std::string_view>(args));
}

std::string arg(std::string_view pattern, std::initializer_list<long long> args)
{
    std::vector<std::string> texts;
    for (long long a : args) texts.push_back(std::to_string(a));
    return substitute(pattern, texts);
}

void setLanguage(std::string code, TranslationHook hook)
{
    current() = Language{std::move(code), hook};
}

// The reference points into the shared object, so a later setLanguage changes the text it shows.
const std::string& language()
{
    return current().code;
}

bool isRussian()
{
    return current().code == "ru";
}

bool isLanguageCode(std::string_view code)
{
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string askedLanguage(const std::vector<std::string>& args, const char* environment)
{
    std::string asked = environment && *environment ? environment : "";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value is skipped once taken, so it is not read as an option itself; a final "--lang"
        // without a value changes nothing.
        if (a == "--lang" && i + 1 < args.size()) {
            asked = args[++i];
        } else if (a.rfind("--lang=", 0) == 0) {
            // An empty "--lang=" clears the environment's choice too, and the result is then "ru".
            asked = a.substr(7);
        }
    }
    return asked.empty() ? "ru" : asked;
}

}  // namespace trig
