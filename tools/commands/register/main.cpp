// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer-class (built as trainer-class): the class register over
// the result files, and the class working directory of an assignment. Its
// help and messages name the command as installed, in the build tree too.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/lesson.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"
#include "tools/commands/register/xlsx.h"
#ifdef TRAINER_TRANSLATIONS
#include "translations/language.h"
#endif

namespace {

// Whether a skipped file or folder could not be opened for lack of rights:
// tried again here, as the reasons are words for the teacher.
bool denied(const std::string& shown)
{
    const std::filesystem::path path = trig::platform::pathFromUtf8(shown);
    // The error is read back after the open below, so one left by an earlier call has to be
    // cleared first.
    trig::platform::clearLibraryError();
    if (std::FILE* f = trig::platform::openToRead(path)) {
        // The file opens now, so rights are not what kept it out; the handle was needed for the
        // test alone.
        std::fclose(f);
        return false;
    }
    // Taken straight after the failed open, before another library call can overwrite it.
    const int error = trig::platform::libraryError(trig::platform::Fault::Other);
    if (trig::platform::faultOf(error) == trig::platform::Fault::Denied) return true;
    // A folder the system opens to read on no system: its entries tried.
    std::error_code ec;
    // The overload with an error code reports failure in `ec` instead of throwing. A folder whose
    // entries can be listed leaves it clear, and the answer is then no.
    std::filesystem::directory_iterator it(path, ec);
    return ec && trig::platform::faultOf(ec.value()) == trig::platform::Fault::Denied;
}

bool deniedAny(const classreg::Gathered& g)
{
    // Each name is opened again until the first one denied, so the cost is one more attempt per
    // skipped file at worst. Folders are held in a list of their own and tried second.
    for (const classreg::Skipped& s : g.skipped)
        if (denied(s.file)) return true;
    for (const classreg::Skipped& s : g.unreadableFolders)
        if (denied(s.file)) return true;
    return false;
}

using namespace classreg;

// Builds the help text with the values in force filled in. `dir` is what the options before --help
// have set, so "--dir X --help" shows X and "--help --dir X" shows the default.
std::string help(const std::filesystem::path& dir)
{
    const trig::ResultsFolder d = trig::defaultResultsFolder();
    const std::string from = d.from.empty() ? trig::translate("Register", "по умолчанию")
                                            : trig::arg(trig::translate("Register", "из %1"), {d.from});
    // The placeholders are numbered, so a translation may move or repeat them: %1, the
    // configuration file, stands in two places, %2 and %3 are the results folder and where it
    // comes from, %4 is the catalogue's directory.
    return trig::arg(trig::translate("Register",
                                     "Использование: trigger-trainer-class [ПАРАМЕТРЫ] [ПАПКА...]\n"
                                     "       trigger-trainer-class --assign СПИСОК --out ПАПКА [--dir КАТАЛОГ]\n"
                                     "\n"
                                     "Журнал группы программы «Синтез триггеров»: читает файлы результатов\n"
                                     "(*.json) и отчёты Report.txt во всех вложенных папках и печатает\n"
                                     "по строке на прогон. Файлы в папках не изменяются.\n"
                                     "\n"
                                     "  ПАПКА            где искать; по умолчанию $TRIGGER_TRAINER_RESULTS,\n"
                                     "                   иначе results= из %1,\n"
                                     "                   иначе ./Results (сейчас: %2, %3)\n"
                                     "  --sort ПОРЯДОК   name (по студентам, по умолчанию), exercise или date\n"
                                     "  --since ДАТА     только прогоны не раньше ДАТЫ: 2026-12-01, 01.12.2026\n"
                                     "                   или со временем, 01.12.2026 14:00 (по часам компьютера\n"
                                     "                   прогона), со смещением (2026-12-01T14:00+03:00) — по UTC\n"
                                     "  --until ДАТА     только прогоны не позже ДАТЫ (дата — весь её день,\n"
                                     "                   14:05 — вся эта минута)\n"
                                     "  --exercise ИМЯ   только это упражнение (JK/RS, jk/rs); можно несколько\n"
                                     "                   раз; упражнение не из каталога — ошибка\n"
                                     "  --student ИМЯ    только студенты, в чьём имени есть ИМЯ (без учёта\n"
                                     "                   регистра); можно несколько раз\n"
                                     "  --unfinished     только незавершённые прогоны\n"
                                     "  --csv            таблица CSV (UTF-8 с BOM, через запятую)\n"
                                     "  --csv-semicolon  CSV через точку с запятой, с десятичной запятой\n"
                                     "  --html           одна страница HTML для печати: ведомость, диаграммы,\n"
                                     "                   таблицы студентов\n"
                                     "  --xlsx           файл электронной таблицы (.xlsx, нужен -o): листы\n"
                                     "                   ведомости, студентов и прогонов\n"
                                     "  --grid           ведомость: по строке на студента, по столбцу на\n"
                                     "                   упражнение (в терминале, CSV; с --html — только она)\n"
                                     "  --assignment СПИСОК  столбцы ведомости: упражнения задания группы\n"
                                     "                   (список, как для --assign); иначе все встреченные\n"
                                     "  --roster ФАЙЛ    список группы: по студенту в строке, имя и, через\n"
                                     "                   табуляцию, логин; кто ничего не сделал — виден\n"
                                     "  --grades ФАЙЛ    шкала оценок (с --assignment): строки «ОЦЕНКА МАКС»,\n"
                                     "                   первая, чей МАКС не меньше ошибок студента\n"
                                     "  --title ТЕКСТ    заголовок (группа, занятие) таблиц, страницы и файла\n"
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
                                     "или в списке (задании, списке группы, шкале) есть ошибки,\n"
                                     "2 — неверные параметры.\n"),
                     {trig::configFile().string(), d.path.string(), from, dir.string()});
}

// Prints the reason and a pointer to the help on the error stream, then returns the exit status
// for a wrong command line, so that callers can write `return usage(...)`.
int usage(const std::string& why)
{
    std::cerr << "trigger-trainer-class: " << why << '\n'
              << trig::translate("Register", "Справка: trigger-trainer-class --help") << '\n';
    return 2;
}

// Makes the class directory for --assign. The list is read and checked in full before
// writeClassDirectory is called, so a mistake in it leaves the output folder untouched. Returns
// the exit status, 0 or 1.
int assign(const std::filesystem::path& list, const std::filesystem::path& out, const std::filesystem::path& dir)
{
    try {
        const std::string text = trig::readWholeFile(list);
        const std::filesystem::path source = dir / trig::kCatalogueFile;
        const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(source);
        const Assignment a = readAssignment(text, catalogue, solver::shippedRecords(dir));
        // All problems are printed before giving up, so that the teacher can correct the list in
        // one go.
        for (const ListProblem& p : a.problems)
            std::cerr << trig::arg(trig::translate("Register", "%1:%2: «%3» — %4"),
                                   {list.string(), std::to_string(p.line), p.text, p.reason})
                      << '\n';
        if (!a.problems.empty()) {
            std::cerr << "trigger-trainer-class: " << trig::translate("Register", "ничего не записано") << '\n';
            return 1;
        }
        // A list without mistakes can still name nothing, and that would make a class directory
        // with no exercises.
        if (a.records.empty()) {
            std::cerr << "trigger-trainer-class: "
                      << trig::arg(
                             trig::translate("Register", "в списке %1 нет ни одного упражнения; ничего не записано"),
                             {list.string()})
                      << '\n';
            return 1;
        }
        // The records are indices into `catalogue`, so both have to come from the same reading of
        // the source file.
        writeClassDirectory(out, source, catalogue, a.records);
        std::cout << trig::arg(trig::translate("Register", "В %1 записано упражнений: %2"),
                               {(out / trig::kCatalogueFile).string(), std::to_string(a.records.size())})
                  << '\n';
        // Printed after the write has succeeded, in the order of the list, so the teacher can
        // compare the two.
        for (int n : a.records) std::cout << "  " << trig::exerciseName(catalogue[n]) << '\n';
        return 0;
    } catch (const std::exception& e) {
        // Failures to read the list or the catalogue, or to write the directory, arrive here as
        // exceptions and end with status 1.
        std::cerr << "trigger-trainer-class: " << e.what() << '\n';
        return 1;
    }
}

// The current time as text, in the computer's local time, for the "generated" stamp of the page
// facts.
std::string now()
{
    return trig::shown(trig::localMoment(static_cast<std::int64_t>(std::time(nullptr))));
}

}  // namespace

// Works in stages: all options are parsed, then combinations are checked, then --assign goes its
// own way and returns. Otherwise the lesson files are read, the folders gathered, the runs
// selected and grouped by student, and one output written. Complaints about skipped files come
// after that output and can turn the exit status into 1 although the register itself was written.
int main(int argc, char** argv)
{
    // Declared first so that it outlives everything printed from main.
    const trig::platform::Utf8Console console;
    const std::vector<std::string> args = trig::platform::commandArguments(argc, argv);
    // Before any output: the option, the environment, the configuration,
    // Russian. Builds without Qt's translation tools (fuzzing) print Russian.
#ifdef TRAINER_TRANSLATIONS
    const std::optional<std::string> configured = trig::configSetting("lang");
    // `configured` is a named variable because the pointer from c_str() has to stay valid during
    // the call; a null pointer stands for no setting.
    i18n::installAskedLanguage(args, nullptr, "trigger-trainer-class", configured ? configured->c_str() : nullptr);
#endif

    Filter filter;
    SortBy order = SortBy::Name;
    enum class Output { Table, Csv, CsvSemicolon, Html, Xlsx } output = Output::Table;
    // Tells a kind of output asked for from the default table, which has no option of its own.
    bool outputChosen = false;
    bool grid = false;
    std::string outFile;
    std::string assignList, assignOut;
    std::string assignmentFile, rosterFile, gradesFile, title;
    std::filesystem::path dir = ".";
    std::vector<std::filesystem::path> folders;
    // Turned off by "--", after which each argument is a folder, even one that begins with a dash.
    bool options = true;
    // Starts at 1 because the first argument is the command's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not see it again. It does not look at what it takes: "-o --csv" names a file "--csv". At
        // the end of the line it returns false and leaves `into` as it was.
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        // An empty argument counts as a folder. A lone "-" does not: it begins with a dash,
        // matches no option and is reported as unknown.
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
            // Parsed at once, so a malformed date stops the command before any folder is read.
            const trig::Expected<trig::Since> since = trig::parseSince(v);
            if (!since) return usage(since.error());
            filter.since = *since;
            // The text as typed is kept beside the parsed bound. A second --since replaces both.
            filter.sinceText = v;
        } else if (a == "--until") {
            if (!value(v)) return usage(trig::translate("Register", "после --until нужна дата"));
            const trig::Expected<trig::Until> until = trig::parseUntil(v);
            if (!until) return usage(until.error());
            filter.until = *until;
            filter.untilText = v;
        } else if (a == "--exercise") {
            if (!value(v)) return usage(trig::translate("Register", "после --exercise нужно имя упражнения"));
            // Names pile up over repeated options. They are stored as typed here and exchanged for
            // tile names by readLessonFiles.
            filter.exercises.push_back(v);
        } else if (a == "--student") {
            if (!value(v)) return usage(trig::translate("Register", "после --student нужно имя"));
            filter.students.push_back(v);
        } else if (a == "--unfinished") {
            filter.unfinishedOnly = true;
        } else if (a == "--grid") {
            grid = true;
        } else if (a == "--assignment") {
            if (!value(assignmentFile))
                return usage(trig::translate("Register", "после --assignment нужен файл со списком"));
        } else if (a == "--roster") {
            if (!value(rosterFile)) return usage(trig::translate("Register", "после --roster нужен файл списка группы"));
        } else if (a == "--grades") {
            if (!value(gradesFile)) return usage(trig::translate("Register", "после --grades нужен файл шкалы оценок"));
        } else if (a == "--title") {
            if (!value(title)) return usage(trig::translate("Register", "после --title нужен заголовок"));
        } else if (a == "--csv" || a == "--csv-semicolon" || a == "--html" || a == "--xlsx") {
            const Output o = a == "--csv"    ? Output::Csv
                             : a == "--html" ? Output::Html
                             : a == "--xlsx" ? Output::Xlsx
                                             : Output::CsvSemicolon;
            // Repeating the same kind is accepted, so "--csv --csv" passes while "--csv --html" is
            // refused.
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

    // Either option alone leads here, so that a missing partner is reported instead of the
    // register being printed. An empty value counts as not given.
    if (!assignList.empty() || !assignOut.empty()) {
        if (assignList.empty() || assignOut.empty())
            return usage(trig::translate("Register", "--assign и --out нужны вместе"));
        // These options shape the register, which is not made in this mode; refusing them tells
        // the teacher so instead of dropping them silently.
        if (!folders.empty() || outputChosen || !outFile.empty() || grid || !assignmentFile.empty() ||
            !rosterFile.empty() || !gradesFile.empty() || !title.empty())
            return usage(trig::translate("Register", "--assign не сочетается с папками журнала, -o и видами вывода"));
        return assign(trig::platform::pathFromUtf8(assignList), trig::platform::pathFromUtf8(assignOut), dir);
    }
    // The workbook is written to a path by its own writer, so it has no way to standard output.
    if (output == Output::Xlsx && outFile.empty())
        return usage(trig::translate("Register", "для --xlsx нужен -o ФАЙЛ"));
    // A grade is worked out from the mistakes over a set of exercises, and the assignment is what
    // fixes that set.
    if (!gradesFile.empty() && assignmentFile.empty())
        return usage(trig::translate("Register", "--grades нужен вместе с --assignment: оценка — за задание"));

    // Has to run before select, as it rewrites the exercises in `filter` into tile names. Running
    // before gather as well, it reports a mistake in a list without waiting for the folders to be
    // searched.
    trig::Expected<LessonFiles, Refusal> lesson = readLessonFiles({assignmentFile, rosterFile, gradesFile}, dir, filter);
    if (!lesson) {
        for (const std::string& p : lesson.error().problems) std::cerr << p << '\n';
        // Status 2 is a mistake on the command line, so it goes through usage and gets the pointer
        // to the help; a fault in a file gets the message alone.
        if (lesson.error().status == 2) return usage(lesson.error().message);
        std::cerr << "trigger-trainer-class: " << lesson.error().message << '\n';
        return lesson.error().status;
    }
    // References into `lesson`, which therefore has to live as long as they are used.
    const std::optional<std::vector<std::string>>& assigned = lesson->assigned;
    const std::optional<Roster>& roster = lesson->roster;
    const std::optional<GradeScale>& scale = lesson->scale;

    // The default folder is looked up when no folder was named, and is not added to those that
    // were.
    if (folders.empty()) folders.push_back(trig::defaultResultsFolder().path);
    const Gathered g = gather(folders);
    // The selection holds pointers to the runs kept in `g`, not copies, so `g` has to stay alive
    // and unchanged until the output is written.
    const std::vector<const Run*> runs = select(g.runs, filter, order);
    // A null pointer means that no roster was given. With one, students who have no runs can be
    // among the people too.
    const std::vector<Student> people = students(runs, roster ? &*roster : nullptr);
    const Gradebook book = gradebook(people, assigned ? &*assigned : nullptr, scale ? &*scale : nullptr);
    // The filter line is left empty when the filter has nothing to describe, so an unfiltered
    // register gets no such line in its heading.
    const Heading heading{title, described(filter).empty() ? std::string() : filterLine(filter)};
    // Counts the students with at least one selected run. With 12 people of whom 3 have no runs,
    // the table is given 9.
    long long active = 0;
    for (const Student& st : people) active += st.runs.empty() ? 0 : 1;

    PageFacts facts;
    for (const auto& f : folders) facts.folders.push_back(printable(f.string()));
    facts.generated = now();
    facts.skipped = g.skipped;
    // The page and the workbook get one list of everything left out. `g` keeps the two kinds
    // apart, since below an unreadable folder changes the exit status and a skipped file by itself
    // does not.
    facts.skipped.insert(facts.skipped.end(), g.unreadableFolders.begin(), g.unreadableFolders.end());
    facts.heading = heading;
    facts.notes = lesson->notes;
    // Plain pointers to locals of main: `people` and `book` must not be moved or changed before
    // the output is written.
    facts.students = &people;
    facts.book = &book;
    facts.gridOnly = grid;

    std::ofstream file;
    if (!outFile.empty() && output != Output::Xlsx) {
        // Opened after the lists are checked and the folders read, so a refused command leaves an
        // earlier file as it was. Binary mode keeps line ends as the writers put them, on Windows
        // too.
        file.open(trig::platform::pathFromUtf8(outFile), std::ios::binary | std::ios::trunc);
        if (!file) {
            const int error = errno;  // before the translation is looked up
            std::cerr << "trigger-trainer-class: "
                      << trig::arg(trig::translate("Register", "не удалось открыть «%1»: %2"),
                                   {outFile, std::strerror(error)})
                      << '\n';
            return 1;
        }
    }
    // The workbook writes its own file.
    std::ostream& out = outFile.empty() || output == Output::Xlsx ? std::cout : file;
    // Concerns the workbook alone; the other kinds report failure through the state of their
    // stream.
    bool written = true;
    switch (output) {
    case Output::Table:
        // The grid shows the gradebook, a row to a student, while the plain table lists the
        // selected runs.
        if (grid) gridTable(out, book, heading);
        else table(out, runs, g.skipped.size(), heading, active);
        break;
    case Output::Csv:
    case Output::CsvSemicolon: {
        // The same writers serve both kinds of CSV and are told the separator alone, so whatever
        // else differs between the two has to follow from it.
        const char separator = output == Output::Csv ? ',' : ';';
        if (grid) gridCsv(out, book, separator);
        else csv(out, runs, separator);
        break;
    }
    case Output::Html: html(out, runs, facts); break;
    case Output::Xlsx:
        // The error is printed at once, but main goes on, so that the skipped files are still
        // listed before it returns 1.
        if (const trig::Expected<void> w = writeWorkbook(trig::platform::pathFromUtf8(outFile), runs, facts); !w) {
            std::cerr << "trigger-trainer-class: " << w.error() << '\n';
            written = false;
        }
        break;
    }
    // Pushes out buffered text now, so that a full disk or a closed pipe shows in the stream's
    // state, which is tested near the end.
    out.flush();
    // Remembered before closing, because is_open() is false afterwards. Closing can fail as well
    // and then marks the stream as failed.
    const bool toFile = file.is_open();
    if (toFile) file.close();
    // After the table, where a teacher reading the terminal sees them last.
    int status = 0;
    // Translated once, outside the loop; the file and the reason are filled in for each line.
    const std::string skippedLine = trig::translate("Register", "пропущен %1: %2");
    for (const Skipped& s : g.skipped) std::cerr << trig::arg(skippedLine, {s.file, s.reason}) << '\n';
    for (const Skipped& s : g.unreadableFolders) {
        std::cerr << "trigger-trainer-class: " << s.file << ": " << s.reason << '\n';
        // A folder that could not be read may hide any number of runs, so the register is printed
        // but the command does not report success.
        status = 1;
    }
    // Files the teacher has no right to read are results lost to the
    // register: what usually causes it is said, and the run fails.
    if (deniedAny(g)) {
        std::cerr << "trigger-trainer-class: "
                  << trig::translate("Register",
                                     "часть файлов не открылась из-за нехватки прав. Обычно это значит, что у папки "
                                     "результатов нет бита set-group (chmod g+s ПАПКА, и новые файлы получают её "
                                     "группу), или что вас добавили в группу, но вы ещё не входили в систему заново: "
                                     "группа действует с нового входа (проверьте командой id).")
                  << '\n';
        status = 1;
    }
    // The workbook's error has been printed already, so no second message is added.
    if (!written) return 1;
    // `out` and `file` are the same stream when a file was opened, and standard output is tested
    // otherwise. This comes after the lists of skipped files, so a failed write does not hide
    // them.
    if (!out || (toFile && !file)) {
        std::cerr << "trigger-trainer-class: "
                  << (outFile.empty() ? trig::translate("Register", "вывод не записан")
                                      : trig::arg(trig::translate("Register", "вывод не записан в «%1»"), {outFile}))
                  << '\n';
        return 1;
    }
    // Still 0 when files were skipped for reasons other than rights and every folder could be
    // read.
    return status;
}
