// SPDX-License-Identifier: GPL-3.0-or-later
// trainer-key: the worked solution of one exercise, or of the whole
// catalogue, for the teacher; plain text or one printable HTML page.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/answerkey/answer_key.h"

namespace {

// Parses the command line, solves one named exercise or the whole catalogue, and prints the result
// as text or HTML on standard output. Both paths end in the same vector of solutions, so the
// renderers need not know how many were asked for. Messages go to standard error, which leaves a
// redirected key free of them. The exit code tells a bad command line (2) from a missing exercise
// or an exception (1).
const char* const kHelp =
    "Использование: trainer-key [--html] [--dir КАТАЛОГ] [УПРАЖНЕНИЕ]\n"
    "\n"
    "Печатает решение упражнения программы «Синтез триггеров»: полную таблицу\n"
    "переходов базового триггера, матрицу переходов, кодированную таблицу\n"
    "переходов, карты Карно, значения свободных переменных оптимального\n"
    "варианта и оптимальные функции возбуждения входов.\n"
    "\n"
    "  УПРАЖНЕНИЕ     имя, как на плитке (JK/D) или в каталоге (\"JK / D\");\n"
    "                 без него печатается весь каталог\n"
    "  --html         одна HTML-страница для печати вместо простого текста\n"
    "  --dir КАТАЛОГ  рабочий каталог программы с файлами данных\n"
    "                 (по умолчанию текущий)\n"
    "  --help         эта справка\n"
    "\n"
    "Вывод в кодировке UTF-8. Код возврата: 0 — готово, 1 — нет такого\n"
    "упражнения или файлов данных, 2 — неверные параметры.\n";

int usage()
{
    std::cerr << kHelp;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool asHtml = false;
    std::filesystem::path dir = ".";
    std::string name;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (a == "--html") {
            asHtml = true;
        } else if (a == "--dir") {
            // The increment consumes the directory argument, so a directory whose name starts with
            // dashes is not read as an option.
            if (++i >= argc) return usage();
            dir = argv[i];
        } else if (a.rfind("--", 0) == 0 || named) {
            // Reached by an unknown long option and by a second exercise name, since one run takes
            // at most one.
            return usage();
        } else {
            name = a;
            named = true;
        }
    }
    try {
        std::vector<solver::Solution> solutions;
        if (named) {
            // Stays -1 until a name matches; the first matching record wins.
            int record = -1;
            const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
            for (int n : solver::shippedRecords(dir))
                if (solver::namesExercise(name, catalogue[n])) {
                    record = n;
                    break;
                }
            if (record < 0) {
                std::cerr << "trainer-key: в каталоге нет упражнения «" << name << "»\n";
                return 1;
            }
            solutions.push_back(solver::solve(dir, record));
        } else {
            solutions = solver::solveAll(dir);
        }
        // The whole output is built as one string before it is printed, so an exception while
        // solving or rendering leaves standard output empty.
        std::cout << (asHtml ? answerkey::html(solutions) : answerkey::text(solutions));
    } catch (const std::exception& e) {
        std::cerr << "trainer-key: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
