// SPDX-License-Identifier: GPL-3.0-or-later
// The interface languages compiled into the program and its tools: Russian,
// the texts of the sources, and one translation per trigger-trainer_CODE.ts.
#pragma once

#include <string>
#include <vector>

class QCoreApplication;

namespace i18n {

// "ru" first, then the code of every compiled translation.
std::vector<std::string> availableLanguages();

// Makes `code` the run's language: its translation answers the core's texts
// and, where `app` is given, QCoreApplication::translate. Russian, the
// sources' language, needs none. False, with the run left in Russian, for a
// code that names no compiled translation.
bool installLanguage(const std::string& code, QCoreApplication* app);

// The language the command line and the environment ask for, installed;
// where neither asks, `configured` (the configuration's lang=, which the
// commands without a launcher of their own read themselves). A code naming
// no translation is told on standard error, as `program`, and the run stays
// Russian.
void installAskedLanguage(int argc, char** argv, QCoreApplication* app, const char* program,
                          const char* configured = nullptr);
// The same for a command line's words as UTF-8, the program's name first.
void installAskedLanguage(const std::vector<std::string>& words, QCoreApplication* app, const char* program,
                          const char* configured = nullptr);

}  // namespace i18n
