// SPDX-License-Identifier: GPL-3.0-or-later
// The register written out: a terminal table, CSV for spreadsheets and one
// printable HTML page with its charts. Each is written to the stream as it
// is made, a row or a section at a time, never held whole.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/run.h"
#include "tools/commands/register/scan.h"

namespace classreg {

// What an output says of itself above its rows: the teacher's title and
// the filters used (filterLine). The text outputs print them when there
// are any; the page and the workbook always, "" as the register's own
// title and "all runs".
struct Heading {
    std::string title;
    std::string filters;  // filterLine of a filter in use, "" for none
};

// One row per run, columns aligned, then a count line (with the files
// skipped, listed elsewhere): the students as `students` counts them, or
// by the name as typed when it is negative. Control characters never
// reach the terminal: the parser refuses them.
void table(std::ostream& out, const std::vector<const Run*>& runs, std::size_t skipped = 0,
           const Heading& heading = {}, long long students = -1);

// The gradebook in the terminal: a row per student, a column per exercise
// (the fewest mistakes and the time of the best finished run, or the stage
// reached), the totals and grades, then the legend and who did nothing.
void gridTable(std::ostream& out, const Gradebook& book, const Heading& heading = {});
// The gradebook as CSV, as csv() writes it: the mistakes of the run shown
// as a number, "этап N" where none was finished, the totals with the time
// in seconds.
void gridCsv(std::ostream& out, const Gradebook& book, char separator);

// RFC 4180: a byte-order mark, CR LF line ends, a field quoted when it holds
// the separator, a quote or a line end, quotes doubled. `separator` ','
// writes decimal points, ';' (sheets set up for Russian) decimal commas.
void csv(std::ostream& out, const std::vector<const Run*>& runs, char separator);
// One CSV field: quoted where needed; text that a spreadsheet would take
// for a formula (=, +, -, @ first) is kept as text by a leading apostrophe.
std::string csvField(std::string_view text, char separator);

struct PageFacts {
    std::vector<std::string> folders;  // read
    std::string generated;             // when, as this machine shows it
    std::vector<Skipped> skipped;
    Heading heading;
    std::vector<std::string> notes;    // the roster, the assignment, the scale used
    // The students and their grid; nullptr: grouped by the name as typed,
    // every exercise met a column.
    const std::vector<Student>* students = nullptr;
    const Gradebook* book = nullptr;
    bool gridOnly = false;             // the page holds the gradebook alone
};
// The page: the gradebook first, on a page of its own; then the summary
// with the three charts and each exercise's averages; a table per student
// with the student's totals, the tables of one width; the skipped files.
// Every text from a file is escaped.
void html(std::ostream& out, const std::vector<const Run*>& runs, const PageFacts& facts);

// The students and the gradebook a page or a workbook shows: the facts'
// own, or else made from the runs, grouped by the name as typed, every
// exercise met a column.
class Shown {
public:
    Shown(const std::vector<const Run*>& runs, const PageFacts& facts);
    Shown(const Shown&) = delete;  // the gradebook points into the students
    Shown& operator=(const Shown&) = delete;
    const std::vector<Student>& students() const { return *students_; }
    const Gradebook& book() const { return *book_; }

private:
    std::vector<Student> own_;
    std::optional<Gradebook> ownBook_;
    const std::vector<Student>* students_;
    const Gradebook* book_;
};
// The title a page or a workbook opens with: the teacher's, else the
// register's own; the filters under it, "Отбор: все прогоны" for none.
std::string shownTitle(const Heading& heading);
std::string shownFilters(const Heading& heading);

// The texts a gradebook's cell and grade column show, for every output.
std::string gridCellText(const GridCell& cell);   // "2 · 0:12:05", "этап 3", "—"
std::string gradeText(const GridRow& row);        // the grade, "вне шкалы" or ""
// The legend under a gradebook, a sentence.
std::string gridLegend(const Gradebook& book);
// "Ничего не сделали (2): …", "" when nobody on the roster did nothing.
std::string idleLine(const Gradebook& book);
// A column's heading: the exercise, or "— (Report.txt)" for the bare reports.
std::string exerciseHeading(const std::string& exercise);

}  // namespace classreg
