// SPDX-License-Identifier: GPL-3.0-or-later
// trainer-class: the class register over the result files, and the class
// working directory of an assignment.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/exercise_name.h"
#include "core/files/platform.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/solver/solver.h"
#include "core/text.h"
#include "tools/commands/register/assignment.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"
#include "translations/language.h"

namespace {

using namespace classreg;

std::string help(const std::filesystem::path& dir)
{
    const trig::ResultsFolder d = trig::defaultResultsFolder();
    const std::string from = d.from.empty() ? trig::translate("Register", "по умолчанию")
                                            : trig::arg(trig::translate("Register", "из %1"), {d.from});
    return trig::arg(trig::translate("Register",
                                     "Использование: trainer-class [ПАРАМЕТРЫ] [ПАПКА...]\n"
                                     "       trainer-class --assign СПИСОК --out ПАПКА [--dir КАТАЛОГ]\n"
                                     "\n"
                                     "Журнал группы программы «Синтез триггеров»: читает файлы результатов\n"
                                     "(*.json) и отчёты Report.txt во всех вложенных папках и печатает\n"
                                     "по строке на прогон. Файлы в папках не изменяются.\n"
                                     "\n"
                                     "  ПАПКА            где искать; по умолчанию $TRIGGER_TRAINER_RESULTS,\n"
                                     "                   иначе results= из %1,\n"
                                     "                   иначе ./Results (сейчас: %2, %3)\n"
                                     "  --sort ПОРЯДОК   name (по студентам, по умолчанию), exercise или date\n"
                                     "  --since ДАТА     только прогоны не раньше ДАТЫ: 2026-12-01 или\n"
                                     "                   2026-12-01T14:00 (по часам компьютера прогона),\n"
                                     "                   со смещением (2026-12-01T14:00+03:00) — по UTC\n"
                                     "  --exercise ИМЯ   только это упражнение (JK/RS); можно несколько раз\n"
                                     "  --student ИМЯ    только студенты, в чьём имени есть ИМЯ (без учёта\n"
                                     "                   регистра); можно несколько раз\n"
                                     "  --unfinished     только незавершённые прогоны\n"
                                     "  --csv            таблица CSV (UTF-8 с BOM, через запятую)\n"
                                     "  --csv-semicolon  CSV через точку с запятой, с десятичной запятой\n"
                                     "  --html           одна страница HTML для печати, с диаграммами\n"
                                     "  -o ФАЙЛ          записать вывод в ФАЙЛ, а не на стандартный вывод\n"
                                     "\n"
                                     "  --assign СПИСОК  записать рабочую папку группы: TriggersInf.dat только\n"
                                     "                   с упражнениями СПИСКА (по одному в строке, как их\n"
                                     "                   принимает trigger-trainer-key), в его порядке\n"
                                     "  --out ПАПКА      куда её записать\n"
                                     "  --dir КАТАЛОГ    откуда взять каталог упражнений (сейчас: %4)\n"
                                     "  --lang КОД       язык вывода: ru (по умолчанию) или en; иначе его\n"
                                     "                   выбирают $TRIGGER_TRAINER_LANG и lang= из %1\n"
                                     "  --help           эта справка\n"
                                     "\n"
                                     "Пропущенные файлы с причинами перечисляются в потоке ошибок.\n"
                                     "Код возврата: 0 — готово, 1 — папка не прочитана, вывод не записан\n"
                                     "или в списке есть ошибки, 2 — неверные параметры.\n"),
                     {trig::configFile().string(), d.path.string(), from, dir.string()});
}

int usage(const std::string& why)
{
    std::cerr << "trainer-class: " << why << '\n'
              << trig::translate("Register", "Справка: trainer-class --help") << '\n';
    return 2;
}

int assign(const std::filesystem::path& list, const std::filesystem::path& out, const std::filesystem::path& dir)
{
    try {
        const std::string text = trig::readWholeFile(list);
        const std::filesystem::path source = dir / trig::kCatalogueFile;
        const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(source);
        const Assignment a = readAssignment(text, catalogue, solver::shippedRecords(dir));
        for (const ListProblem& p : a.problems)
            std::cerr << trig::arg(trig::translate("Register", "%1:%2: «%3» — %4"),
                                   {list.string(), std::to_string(p.line), p.text, p.reason})
                      << '\n';
        if (!a.problems.empty()) {
            std::cerr << "trainer-class: " << trig::translate("Register", "ничего не записано") << '\n';
            return 1;
        }
        if (a.records.empty()) {
            std::cerr << "trainer-class: "
                      << trig::arg(
                             trig::translate("Register", "в списке %1 нет ни одного упражнения; ничего не записано"),
                             {list.string()})
                      << '\n';
            return 1;
        }
        writeClassDirectory(out, source, catalogue, a.records);
        std::cout << trig::arg(trig::translate("Register", "В %1 записано упражнений: %2"),
                               {(out / trig::kCatalogueFile).string(), std::to_string(a.records.size())})
                  << '\n';
        for (int n : a.records) std::cout << "  " << trig::exerciseName(catalogue[n]) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "trainer-class: " << e.what() << '\n';
        return 1;
    }
}

std::string now()
{
    return trig::shown(trig::localMoment(static_cast<std::int64_t>(std::time(nullptr))));
}

}  // namespace

int main(int argc, char** argv)
{
    const trig::platform::Utf8Console console;
    const std::vector<std::string> args = trig::platform::commandArguments(argc, argv);
    // Before any output: the option, the environment, the configuration, Russian.
    const std::optional<std::string> configured = trig::configSetting("lang");
    i18n::installAskedLanguage(args, nullptr, "trigger-trainer-class", configured ? configured->c_str() : nullptr);

    Filter filter;
    SortBy order = SortBy::Name;
    enum class Output { Table, Csv, CsvSemicolon, Html } output = Output::Table;
    bool outputChosen = false;
    std::string outFile;
    std::string assignList, assignOut;
    std::filesystem::path dir = ".";
    std::vector<std::filesystem::path> folders;
    bool options = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (!options || a.empty() || a[0] != '-') {
            folders.push_back(trig::platform::pathFromUtf8(a));
        } else if (a == "--") {
            options = false;
        } else if (a == "--lang") {
            // The language is installed above; here its value is only passed over.
            if (!value(v)) return usage(trig::translate("Register", "после --lang нужен код языка"));
        } else if (a.rfind("--lang=", 0) == 0) {
            // Installed above.
        } else if (a == "--help" || a == "-h") {
            std::cout << help(dir);
            return 0;
        } else if (a == "--sort") {
            if (!value(v)) return usage(trig::translate("Register", "после --sort нужен порядок"));
            if (v == "name") order = SortBy::Name;
            else if (v == "exercise") order = SortBy::Exercise;
            else if (v == "date") order = SortBy::Date;
            else
                return usage(trig::arg(trig::translate("Register", "неизвестный порядок «%1»"), {v}));
        } else if (a == "--since") {
            if (!value(v)) return usage(trig::translate("Register", "после --since нужна дата"));
            const trig::Expected<trig::Since> since = trig::parseSince(v);
            if (!since) return usage(since.error());
            filter.since = *since;
        } else if (a == "--exercise") {
            if (!value(v)) return usage(trig::translate("Register", "после --exercise нужно имя упражнения"));
            filter.exercises.push_back(v);
        } else if (a == "--student") {
            if (!value(v)) return usage(trig::translate("Register", "после --student нужно имя"));
            filter.students.push_back(v);
        } else if (a == "--unfinished") {
            filter.unfinishedOnly = true;
        } else if (a == "--csv" || a == "--csv-semicolon" || a == "--html") {
            const Output o = a == "--csv" ? Output::Csv : a == "--html" ? Output::Html : Output::CsvSemicolon;
            if (outputChosen && o != output) return usage(trig::translate("Register", "выберите один вид вывода"));
            output = o;
            outputChosen = true;
        } else if (a == "-o") {
            if (!value(outFile)) return usage(trig::translate("Register", "после -o нужно имя файла"));
        } else if (a == "--assign") {
            if (!value(assignList)) return usage(trig::translate("Register", "после --assign нужен файл со списком"));
        } else if (a == "--out") {
            if (!value(assignOut)) return usage(trig::translate("Register", "после --out нужна папка"));
        } else if (a == "--dir") {
            if (!value(v)) return usage(trig::translate("Register", "после --dir нужен каталог"));
            dir = trig::platform::pathFromUtf8(v);
        } else {
            return usage(trig::arg(trig::translate("Register", "неизвестный параметр «%1»"), {a}));
        }
    }

    if (!assignList.empty() || !assignOut.empty()) {
        if (assignList.empty() || assignOut.empty())
            return usage(trig::translate("Register", "--assign и --out нужны вместе"));
        if (!folders.empty() || outputChosen || !outFile.empty())
            return usage(trig::translate("Register", "--assign не сочетается с папками журнала, -o и видами вывода"));
        return assign(trig::platform::pathFromUtf8(assignList), trig::platform::pathFromUtf8(assignOut), dir);
    }

    if (folders.empty()) folders.push_back(trig::defaultResultsFolder().path);
    const Gathered g = gather(folders);
    const std::vector<const Run*> runs = select(g.runs, filter, order);

    std::ofstream file;
    if (!outFile.empty()) {
        file.open(trig::platform::pathFromUtf8(outFile), std::ios::binary | std::ios::trunc);
        if (!file) {
            const int error = errno;  // before the translation is looked up
            std::cerr << "trainer-class: "
                      << trig::arg(trig::translate("Register", "не удалось открыть «%1»: %2"),
                                   {outFile, std::strerror(error)})
                      << '\n';
            return 1;
        }
    }
    std::ostream& out = outFile.empty() ? std::cout : file;
    switch (output) {
    case Output::Table: table(out, runs, g.skipped.size()); break;
    case Output::Csv: csv(out, runs, ','); break;
    case Output::CsvSemicolon: csv(out, runs, ';'); break;
    case Output::Html: {
        PageFacts facts;
        for (const auto& f : folders) facts.folders.push_back(printable(f.string()));
        facts.generated = now();
        facts.skipped = g.skipped;
        facts.skipped.insert(facts.skipped.end(), g.unreadableFolders.begin(), g.unreadableFolders.end());
        html(out, runs, facts);
        break;
    }
    }
    out.flush();
    if (!outFile.empty()) file.close();
    // After the table, where a teacher reading the terminal sees them last.
    int status = 0;
    const std::string skippedLine = trig::translate("Register", "пропущен %1: %2");
    for (const Skipped& s : g.skipped) std::cerr << trig::arg(skippedLine, {s.file, s.reason}) << '\n';
    for (const Skipped& s : g.unreadableFolders) {
        std::cerr << "trainer-class: " << s.file << ": " << s.reason << '\n';
        status = 1;
    }
    if (!out || (!outFile.empty() && !file)) {
        std::cerr << "trainer-class: "
                  << (outFile.empty() ? trig::translate("Register", "вывод не записан")
                                      : trig::arg(trig::translate("Register", "вывод не записан в «%1»"), {outFile}))
                  << '\n';
        return 1;
    }
    return status;
}
