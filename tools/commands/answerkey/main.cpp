// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer-key (built as trainer-key): the worked solutions of the
// exercises named, of those of an exercise list, or of the whole catalogue,
// for the teacher; plain text or one printable HTML page. Its help and
// messages name the command as installed, in the build tree too.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/files/platform.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/text.h"
#include "tools/commands/answerkey/answer_key.h"
#ifdef TRAINER_TRANSLATIONS
#include "translations/language.h"
#endif

namespace {

// The launcher of an installation passes --installed with the folder of
// the installed exercise files: then the help names that folder as the
// default.
std::string help(const std::string& command, const std::string& defaultDir, const std::string& languages)
{
    return trig::arg(
        trig::translate(
            "AnswerKey",
            "Использование: %1 [--html] [--dir КАТАЛОГ] [--assignment ФАЙЛ] [--lang КОД] [УПРАЖНЕНИЕ...]\n"
            "\n"
            "Печатает решения упражнений программы «Синтез триггеров»: полную таблицу\n"
            "переходов базового триггера, матрицу переходов, кодированную таблицу\n"
            "переходов, карты Карно, значения свободных переменных оптимального\n"
            "варианта и оптимальные функции возбуждения входов.\n"
            "\n"
            "  УПРАЖНЕНИЕ        имя, как его читает плитка (JK/D, J*K*/D) или как\n"
            "                    его пишет каталог (\"JK / D\"); можно несколько;\n"
            "                    без упражнений и списка печатается весь каталог\n"
            "  --assignment ФАЙЛ упражнения из списка: по одному на строку, в его\n"
            "                    порядке; пустые строки и строки с # пропускаются\n"
            "  --html            одна HTML-страница для печати вместо простого текста;\n"
            "                    каждое упражнение с новой страницы\n"
            "  --dir КАТАЛОГ     каталог с файлами упражнений (TriggersInf.dat,\n"
            "                    TriggerPTP.dat, TriggerBaseMP.dat); по умолчанию\n"
            "                    %2\n"
            "  --lang КОД        язык вывода: %3; без него — TRIGGER_TRAINER_LANG,\n"
            "                    затем lang= файла настроек, иначе ru\n"
            "  --help            эта справка\n"
            "\n"
            "Вывод в кодировке UTF-8. Если упражнение не найдено, ничего не печатается\n"
            "и называются все ненайденные. Код возврата: 0 — готово, 1 — нет такого\n"
            "упражнения или файлов, 2 — неверные параметры. Подробнее: man trigger-trainer-key.\n"),
        {command, defaultDir, languages});
}

// Chooses the language of everything printed: --lang, else
// TRIGGER_TRAINER_LANG, else the configuration's lang=, else Russian.
// Returns the languages there are, for the help.
std::string chooseLanguage(const std::vector<std::string>& args)
{
#ifdef TRAINER_TRANSLATIONS
    // The optional stays a named local because the call below receives a bare pointer into its
    // string; null stands for no configured language.
    const std::optional<std::string> configured = trig::configSetting("lang");
    i18n::installAskedLanguage(args, nullptr, "trigger-trainer-key", configured ? configured->c_str() : nullptr);
    std::string known;
    for (const std::string& code : i18n::availableLanguages()) known += (known.empty() ? "" : ", ") + code;
    return known;
#else
    (void)args;
    return "ru";
#endif
}

}  // namespace

// The steps are parsing, resolving every name to a record number, solving, then printing. Standard
// output gets only the requested help or the complete result; messages go to standard error.
int main(int argc, char** argv)
{
    // Named so that it lives until main returns; an unnamed temporary would be destroyed at the
    // end of this statement, before any output.
    const trig::platform::Utf8Console console;
    const std::vector<std::string> args = trig::platform::commandArguments(argc, argv);
    // Has to come before the first translate call, the default folder's name just below. That is
    // why --lang is looked up in the whole argument list here and merely skipped in the loop.
    const std::string languages = chooseLanguage(args);
    const std::string command = "trigger-trainer-key";
    // Shown in the help only, whereas dir is the folder actually read. --dir changes dir alone and
    // --installed changes both, so "--installed /a --dir /b" reads /b while the help still names
    // /a.
    std::string defaultDir = trig::translate("AnswerKey", "текущий каталог");
    std::filesystem::path dir = ".";
    bool asHtml = false;
    bool wantHelp = false;
    // Names and lists in the order given; a list's name carries its file.
    struct Wanted {
        std::string name;
        bool isList = false;
    };
    std::vector<Wanted> wanted;
    bool usageError = false;
    const int argCount = static_cast<int>(args.size());
    for (int i = 1; i < argCount && !usageError; ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            wantHelp = true;
        } else if (a == "--html") {
            asHtml = true;
        } else if (a == "--lang" || a.rfind("--lang=", 0) == 0) {
            // The language was chosen before anything was printed.
            if (a == "--lang" && ++i >= argCount) usageError = true;
        } else if (a == "--dir" || a == "--installed" || a == "--assignment") {
            // The next argument is taken as the value whatever it looks like: "--dir --html" makes
            // "--html" the folder. An option in last place has no value and is a usage error.
            if (++i >= argCount) {
                usageError = true;
            } else if (a == "--assignment") {
                wanted.push_back({args[i], true});
            } else {
                dir = trig::platform::pathFromUtf8(args[i]);
                if (a == "--installed") defaultDir = dir.string();
            }
        } else if (a.rfind("--", 0) == 0) {
            // Only unknown words with two dashes are refused; "-x" with one dash falls through to
            // the branch below and is looked up as an exercise.
            usageError = true;
        } else {
            wanted.push_back({a, false});
        }
    }
    // Help waits until the loop is over, so that an --installed given after --help still sets the
    // folder it names. A usage error wins over --help.
    if (wantHelp && !usageError) {
        std::cout << help(command, defaultDir, languages);
        return 0;
    }
    if (usageError) {
        std::cerr << help(command, defaultDir, languages);
        return 2;
    }
    try {
        std::vector<int> records;
        std::vector<std::string> unknown;
        for (const Wanted& w : wanted) {
            if (w.isList) {
                const trig::ExerciseList list =
                    solver::exerciseList(trig::readWholeFile(trig::platform::pathFromUtf8(w.name)), dir);
                // A list of nothing but blank lines and # lines yields neither records nor faults.
                // Without this message it would pass unnoticed, and alone on the command line it
                // would print an answer key with no exercises.
                if (list.records.empty() && list.faults.empty())
                    unknown.push_back(trig::arg(trig::translate("AnswerKey", "%1: в списке нет упражнений"), {w.name}));
                records.insert(records.end(), list.records.begin(), list.records.end());
                for (const auto& f : list.faults)
                    unknown.push_back(trig::arg(trig::translate("AnswerKey", "%1, строка %2: в каталоге нет упражнения «%3»"),
                                                {w.name, std::to_string(f.line), f.text}));
                continue;
            }
            // A single name goes through the same reader as a list, as a text of one line. Exactly
            // one record and no fault are required, so a name starting with "#", which reads as a
            // comment, is reported too.
            const trig::ExerciseList one = solver::exerciseList(w.name, dir);
            if (one.records.size() == 1 && one.faults.empty()) records.push_back(one.records[0]);
            else unknown.push_back(trig::arg(trig::translate("AnswerKey", "в каталоге нет упражнения «%1»"), {w.name}));
        }
        if (!unknown.empty()) {
            for (const std::string& u : unknown) std::cerr << command << ": " << u << '\n';
            return 1;
        }
        std::vector<solver::Solution> solutions;
        if (wanted.empty()) {
            solutions = solver::solveAll(dir);
        } else {
            // Repeats are not dropped here: "JK/D JK/D" puts the number in twice, and the exercise
            // is solved and printed twice.
            for (int r : records) solutions.push_back(solver::solve(dir, r));
        }
        // The whole text is built before the first byte is written, so an exception while
        // formatting leaves standard output empty.
        std::cout << (asHtml ? answerkey::html(solutions) : answerkey::text(solutions));
    } catch (const std::exception& e) {
        std::cerr << command << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
