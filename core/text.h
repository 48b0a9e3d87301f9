// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the user reads, in the run's interface language. The sources are the
// Russian texts as the program shows them; a translation looks each one up
// by its context and source, and Russian needs none.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trig {

// Looks up (context, source) in the run's translation: UTF-8 in, UTF-8 out.
// Returns nothing where the translation lacks the text.
using TranslationHook = std::optional<std::string> (*)(const char* context, const char* source);

// The translation of `source`, or `source` itself in Russian or where the
// translation lacks it. Both arguments must be literals for the text tools
// to find them; a table of texts marks its literals with TRIG_NOOP.
std::string translate(const char* context, const char* source);

// Marks a literal for the text tools where it is translated later, by
// translate(context, pointer) with the same context.
#define TRIG_NOOP(context, text) text

// `pattern` with %1 .. %9 replaced by `args` in order; a "%" followed by
// anything else, and "%" inside an argument, stay as they are.
std::string arg(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string arg(std::string_view pattern, std::initializer_list<long long> args);

// The run's language: "ru" (the default, no hook) or the code of a compiled
// translation, set once before the first window or output.
void setLanguage(std::string code, TranslationHook hook);
const std::string& language();
bool isRussian();

// The language asked for, from "--lang CODE" or "--lang=CODE" among `args`
// (the later one wins), else from `environment` (TRIGGER_TRAINER_LANG, which
// the launchers set from the configuration's lang=). Nothing asked: "ru".
// Never from the desktop's locale: a Russian course on an English desktop
// stays Russian.
std::string askedLanguage(const std::vector<std::string>& args, const char* environment);
// Whether `code` has the form of a language code: 2 or 3 lower-case letters.
bool isLanguageCode(std::string_view code);

// The name of the variable that chooses the language.
inline constexpr const char* kLanguageVariable = "TRIGGER_TRAINER_LANG";

}  // namespace trig
