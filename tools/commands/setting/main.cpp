// SPDX-License-Identifier: GPL-3.0-or-later
// trainer-setting KEY...: the value of each key in the lab's configuration
// (TRIGGER_TRAINER_CONF, else the installed one), one line each, an empty
// line for a key without one; the launcher's only way into the file. A
// file that cannot be read as a configuration is told on standard error,
// with status 1 and nothing printed.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/files/platform.h"
#include "core/settings.h"
#include "core/text.h"
#ifdef TRAINER_TRANSLATIONS
#include "translations/language.h"
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> args = trig::platform::commandArguments(argc, argv);
#ifdef TRAINER_TRANSLATIONS
    // The environment's language: the configuration's own is yet to be read.
    i18n::installAskedLanguage(std::vector<std::string>{args.empty() ? std::string() : args[0]}, nullptr,
                               "trigger-trainer", nullptr);
#endif
    if (args.size() < 2) {
        std::cerr << "Usage: trainer-setting KEY...\n";
        return 2;
    }
    const std::filesystem::path file = trig::configFile();
    const trig::Expected<std::string> text = trig::readConfigText(file);
    if (!text) {
        std::cerr << "trigger-trainer: "
                  << trig::arg(trig::translate("Settings", "файл настроек «%1» не прочитан: %2"),
                               {file.string(), text.error()})
                  << '\n';
        return 1;
    }
    std::string out;
    for (std::size_t k = 1; k < args.size(); ++k) out += trig::configValue(*text, args[k]).value_or("") + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
