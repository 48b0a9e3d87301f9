// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/starter/starter.h"

#include "core/text.h"

#ifndef TRAINER_VERSION
#error "TRAINER_VERSION must name the version"
#endif

namespace starter {

namespace {

// The one test behind every text below: exactly "en" gives English, any other value Russian.
bool english(const std::string& language) { return language == "en"; }

// Null is tested before the first character is read, so callers may pass null for a variable that
// does not exist.
bool set(const char* variable) { return variable && *variable; }

}  // namespace

Options options(const std::vector<std::string>& args, const char* languageVariable,
                const std::optional<std::string>& configuredLanguage)
{
    Options o;
    // Other arguments are passed over without complaint, since start() hands the whole list to the
    // program anyway. Both flags can be set at once; start() then answers the help.
    for (const std::string& a : args) {
        if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
    }
    const std::string fallback = configuredLanguage.value_or("");
    // The variable and the configuration share one argument, so a variable that is set hides lang=
    // altogether. With the variable empty and lang=en, "en" is passed.
    const std::string asked = trig::askedLanguage(args, set(languageVariable) ? languageVariable : fallback.c_str());
    // Narrowed to the two languages that have texts: an asked "de" becomes "ru" here, while the
    // program still gets its own arguments unchanged.
    o.language = english(asked) ? "en" : "ru";
    return o;
}

// A variable the user has set is left out of the list, so start(), which sets each pair returned,
// does not write over it. With both unset, results= given and lang= absent, the list holds just
// the results pair.
std::vector<std::pair<std::string, std::string>> handedOver(const char* resultsVariable, const char* languageVariable,
                                                            const std::optional<std::string>& results,
                                                            const std::optional<std::string>& language)
{
    std::vector<std::pair<std::string, std::string>> out;
    // The setting is tested for presence, not content: a configured value that is empty is handed
    // over as well.
    if (!set(resultsVariable) && results) out.emplace_back("TRIGGER_TRAINER_RESULTS", *results);
    if (!set(languageVariable) && language) out.emplace_back(trig::kLanguageVariable, *language);
    return out;
}

// Called by start() before the working folder is checked or made, so `workFolder` may be empty or
// still relative, as the user wrote it.
std::string helpText(const std::string& language, const std::string& workFolder, const std::string& configFile)
{
    // The markers %1 and %2 take the values in the braces by position: the working folder, then
    // the configuration file. Both languages must keep that numbering.
    if (english(language))
        return trig::arg(
            "Usage: trigger-trainer [--lang CODE]\n"
            "\n"
            "Starts the flip-flop synthesis workbook in the user's working folder\n"
            "  %1\n"
            "(or the folder TRIGGER_TRAINER_DIR names). The installed data, glyph and\n"
            "help files are copied there when they are missing or unchanged; a file of\n"
            "your own under one of their names is kept. Report.txt is written there.\n"
            "\n"
            "  --lang CODE   the interface language: ru (the default) or en; without\n"
            "                it TRIGGER_TRAINER_LANG, then the configuration's lang=\n"
            "  --help        this help\n"
            "  --version     the program's version\n"
            "\n"
            "The administrator's configuration: %2\n"
            "(results= the results folder, class= a class folder, lang= the language).\n",
            {workFolder, configFile});
    // Reached for every language but English. An option added to one text has to be added to the
    // other by hand, as nothing ties them together.
    return trig::arg(
        "Использование: trigger-trainer [--lang КОД]\n"
        "\n"
        "Запускает «Синтез триггеров» в рабочей папке пользователя\n"
        "  %1\n"
        "(или в папке, которую называет TRIGGER_TRAINER_DIR). Установленные файлы\n"
        "данных, символов и справки копируются туда, если их там нет или они не\n"
        "изменены; свой файл под одним из этих имён остаётся. Там же пишется\n"
        "Report.txt.\n"
        "\n"
        "  --lang КОД    язык интерфейса: ru (по умолчанию) или en; без него —\n"
        "                TRIGGER_TRAINER_LANG, затем lang= файла настроек\n"
        "  --help        эта справка\n"
        "  --version     версия программы\n"
        "\n"
        "Настройки администратора: %2\n"
        "(results= — папка результатов, class= — папка класса, lang= — язык).\n",
        {workFolder, configFile});
}

// The std::string comes first because two plain character arrays cannot be joined with +. The text
// ends its own line, unlike the messages below.
std::string versionText() { return std::string("trigger-trainer ") + TRAINER_VERSION + "\n"; }

// start() uses it for two failures: no folder could be determined, where `folder` is just the word
// Documents, and a known path that could not be created.
std::string cannotMakeWorkFolder(const std::string& language, const std::string& folder, const std::string& cause)
{
    return trig::arg(english(language) ? "Could not create the working folder “%1”: %2"
                                       : "Не удалось создать рабочую папку «%1»: %2",
                     {folder, cause});
}

// Shared with the forwarding commands, which add the line end themselves.
std::string cannotStart(const std::string& language, const std::string& program, const std::string& cause)
{
    return trig::arg(english(language) ? "Could not start the program “%1”: %2"
                                       : "Не удалось запустить программу «%1»: %2",
                     {program, cause});
}

// A notice, not a stop: fill() goes on after it. %1 is the class folder, %2 the configuration file
// that names it.
std::string classWithoutCatalogue(const std::string& language, const std::string& folder, const std::string& configFile)
{
    return trig::arg(english(language)
                         ? "No TriggersInf.dat in the class folder %1 (%2); the installed exercises are used"
                         : "В папке класса %1 (%2) нет TriggersInf.dat; используются установленные упражнения",
                     {folder, configFile});
}

// Told once for each file that failed, with the file's name relative to the working folder.
std::string notCopied(const std::string& language, const std::string& file, const std::string& cause)
{
    return trig::arg(english(language) ? "Could not copy “%1”: %2" : "Не удалось скопировать «%1»: %2",
                     {file, cause});
}

// Also heads the help and version boxes, not just the errors.
std::string title(const std::string& language)
{
    return english(language) ? "Flip-flop synthesis" : "Синтез триггеров";
}

}  // namespace starter
