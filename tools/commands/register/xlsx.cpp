// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/xlsx.h"

#include <xlsxwriter.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "core/files/safe_write.h"
#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/names.h"

namespace classreg {

namespace fs = std::filesystem;

namespace {

// 1970-01-01 as a spreadsheet's day number (days since 1899-12-30).
constexpr double kEpochDay = 25569;
// The first day a spreadsheet date means the same in every program
// (1900-03-01: before it the 1900 leap-year mistake counts).
constexpr double kFirstSafeDay = 61;

// A text marked with TRIG_NOOP.
std::string translated(const char* source) { return trig::translate("Register", source); }

// The offset is in minutes. The sign is taken off first, as dividing a negative number would put a
// minus on the minutes too and lose it from the hours of -30. So 90 gives "+01:30" and -210 gives
// "-03:30".
std::string offsetText(const trig::Moment& m)
{
    const int off = m.offset < 0 ? -m.offset : m.offset;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", m.offset < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

// One sheet being written: a row at a time, the column widths kept to
// the longest text.
class Sheet {
public:
    // The order in which Sheets are made is the order of the tabs. The worksheet belongs to the
    // workbook, so a Sheet frees nothing and must not be used after workbook_close.
    Sheet(lxw_workbook* book, const std::string& name, lxw_format* text) : sheet_(workbook_add_worksheet(book, name.c_str())), text_(text) {}

    void text(lxw_row_t row, lxw_col_t col, const std::string& s, lxw_format* f = nullptr)
    {
        // An empty text leaves the cell untouched, and the column keeps the width it had.
        if (s.empty()) return;
        worksheet_write_string(sheet_, row, col, printable(s).c_str(), f ? f : text_);
        widen(col, trig::utf8Width(s));
    }
    // `width` is the caller's estimate of the shown text, since the format decides how long a
    // number looks: 9 for a duration, 19 for "yyyy-mm-dd hh:mm:ss".
    void number(lxw_row_t row, lxw_col_t col, double v, lxw_format* f = nullptr, int width = 6)
    {
        // A worksheet cell cannot hold NaN as a number, so it stays blank.
        if (std::isnan(v)) return;
        worksheet_write_number(sheet_, row, col, v, f);
        widen(col, width);
    }
    // Headings in `row`, frozen with the rows above and the columns before
    // `frozenColumns`, filtered down to `lastRow`.
    void headings(lxw_row_t row, const std::vector<std::string>& names, lxw_format* f, lxw_col_t frozenColumns,
                  lxw_row_t lastRow)
    {
        // `names` must not be empty: the filter's last column below is names.size() - 1.
        for (std::size_t c = 0; c < names.size(); ++c) text(row, static_cast<lxw_col_t>(c), names[c], f);
        // The split is given as the first row that scrolls, hence row + 1.
        worksheet_freeze_panes(sheet_, row + 1, frozenColumns);
        // With no data the callers' lastRow equals `row`, and the filter covers the headings
        // alone.
        worksheet_autofilter(sheet_, row, 0, std::max(lastRow, row), static_cast<lxw_col_t>(names.size() - 1));
    }
    // The widths, once every cell is written; the title rows do not count.
    void finish()
    {
        // Two characters of room are added and the result is held to 60: a longest text of 19
        // gives 21, one of 80 gives 60.
        for (std::size_t c = 0; c < widths_.size(); ++c)
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::min(60, widths_[c] + 2), nullptr);
        worksheet_set_landscape(sheet_);
        worksheet_set_paper(sheet_, 9);  // A4
        // One page across; the 0 leaves the number of pages down open, so a long table is not
        // shrunk onto a single sheet of paper.
        worksheet_fit_to_pages(sheet_, 1, 0);
    }
    // Title and filters in the first two rows.
    void title(const std::string& title, const std::string& filters, lxw_format* big)
    {
        worksheet_write_string(sheet_, 0, 0, printable(title).c_str(), big);
        note(1, filters);
    }
    // A line of text in the first column, as wide as it is: no column is
    // widened for it.
    void note(lxw_row_t row, const std::string& s) { worksheet_write_string(sheet_, row, 0, printable(s).c_str(), text_); }

private:
    void widen(lxw_col_t col, int width)
    {
        // Columns passed over on the way get the starting width 6 as well: a first cell in column
        // 3 makes four entries.
        if (widths_.size() <= col) widths_.resize(col + 1, 6);
        widths_[col] = std::max(widths_[col], width);
    }
    lxw_worksheet* sheet_;
    lxw_format* text_;
    std::vector<int> widths_;
};

// Made once in writeWorkbook and shared by all sheets. The workbook owns the formats, so the
// pointers hold only until workbook_close.
struct Formats {
    lxw_format* title;
    lxw_format* heading;
    lxw_format* text;
    lxw_format* date;
    lxw_format* duration;
    lxw_format* count;
};

std::string joined(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// A time as a spreadsheet's duration, a fraction of a day, in whole
// seconds as the other outputs show it.
double days(double seconds) { return std::round(seconds) / 86400.0; }

// Writes a real date where possible, so that the column can be sorted and filtered by time. An
// unknown moment leaves the cell blank.
void moment(Sheet& sheet, lxw_row_t row, lxw_col_t col, const trig::Moment& m, const Formats& f)
{
    if (!m.known) return;
    // Whole days are the date and the fraction is the time of day: local() of 0 gives 25569, and
    // 43200, half a day later, gives 25569.5.
    const double day = static_cast<double>(m.local()) / 86400.0 + kEpochDay;
    if (day >= kFirstSafeDay) sheet.number(row, col, day, f.date, 19);
    else sheet.text(row, col, trig::shown(m));  // a clock that lost its time
}

// Two columns are optional, the roster one and the grade. Each is decided by the same condition in
// the headings and in the rows; the two must change together, or the cells slip sideways.
void gradebookSheet(lxw_workbook* wb, const Gradebook& book, const PageFacts& facts, const std::string& title,
                    const std::string& filters, const Formats& f)
{
    Sheet sheet(wb, trig::translate("Register", "Ведомость"), f.text);
    sheet.title(title, filters, f.title);
    std::vector<std::string> head = {trig::translate("Register", "№"), trig::translate("Register", "Студент"), trig::translate("Register", "Логин")};
    if (book.rostered) head.push_back(trig::translate("Register", "В списке группы"));
    for (const std::string& e : book.exercises) head.push_back(exerciseHeading(e));
    head.push_back(trig::translate("Register", "Завершено упражнений"));
    head.push_back(trig::translate("Register", "Ошибок всего"));
    head.push_back(trig::arg(trig::translate("Register", "%1, %2"), {trig::translate("Register", "Время всего"), durationUnit()}));
    if (book.scale) head.push_back(trig::translate("Register", "Оценка"));
    // Rows count from 0: title in 0, filters in 1, headings in 2, students from 3. With 25
    // students the last row is 2 + 25 = 27, which is what the filter is given.
    const lxw_row_t top = 2;
    // Three frozen columns keep number, name and login in view while the exercises scroll.
    sheet.headings(top, head, f.heading, 3, top + static_cast<lxw_row_t>(book.rows.size()));
    const std::string yes = trig::translate("Register", "да"), no = trig::translate("Register", "нет");
    lxw_row_t row = top + 1;
    for (std::size_t n = 0; n < book.rows.size(); ++n, ++row) {
        const GridRow& g = book.rows[n];
        lxw_col_t col = 0;
        sheet.number(row, col++, static_cast<double>(n + 1), f.count, 3);
        sheet.text(row, col++, g.student->name);
        sheet.text(row, col++, joined(g.student->logins));
        if (book.rostered) sheet.text(row, col++, g.student->listed ? yes : no);
        for (const GridCell& c : g.cells) {
            // A finished run is written as a number, so the column can be added up, an unfinished
            // one as text with its stage. An exercise without a run stays blank, and `col` moves
            // on in each case.
            if (c.shown && c.shown->finished)
                sheet.number(row, col, c.shown->totalMistakes(), f.count);
            else if (c.shown)
                sheet.text(row, col, trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(c.shown->stage)}));
            ++col;
        }
        sheet.number(row, col++, g.finished, f.count);
        // Blank rather than 0 if nothing was finished, since a zero would read as work without
        // mistakes. The column is stepped over separately for that reason.
        if (g.finished > 0) sheet.number(row, col, static_cast<double>(g.mistakes), f.count);
        ++col;
        sheet.number(row, col++, days(g.seconds), f.duration, 9);
        if (book.scale) sheet.text(row, col++, gradeText(g));
    }
    // Under the table: what its cells mean, who did nothing, where it came from.
    row += 1;
    // The notes start after one empty row, which keeps them apart from the table and outside the
    // filter's range. They are written as notes, not cells of text, so a long list of folders does
    // not stretch the first column.
    sheet.note(row++, gridLegend(book));
    if (const std::string idle = idleLine(book); !idle.empty()) sheet.note(row++, idle);
    for (const std::string& n : facts.notes) sheet.note(row++, n);
    sheet.note(row++, trig::arg(trig::translate("Register", "Папки: %1"), {joined(facts.folders)}));
    sheet.note(row++, trig::arg(trig::translate("Register", "Составлен: %1"), {facts.generated}));
    sheet.finish();
}

void studentsSheet(lxw_workbook* wb, const std::vector<Student>& people, const std::string& title,
                   const std::string& filters, const Formats& f)
{
    Sheet sheet(wb, trig::translate("Register", "Студенты"), f.text);
    sheet.title(title, filters, f.title);
    std::vector<std::string> head = {trig::translate("Register", "Студент"), trig::translate("Register", "Логин"), trig::translate("Register", "Прогонов"), trig::translate("Register", "Завершено прогонов")};
    // One heading for each counted stage; the loop over t.mistakes below must yield just as many
    // cells, or the totals would move to other columns.
    for (int k = 0; k < kCountedStages; ++k) head.push_back(trig::arg(trig::translate("Register", "Ошибки: %1"), {stageName(k)}));
    head.push_back(trig::translate("Register", "Ошибок всего"));
    head.push_back(trig::arg(trig::translate("Register", "%1, %2"), {trig::translate("Register", "Время всего"), durationUnit()}));
    const lxw_row_t top = 2;
    sheet.headings(top, head, f.heading, 1, top + static_cast<lxw_row_t>(people.size()));
    lxw_row_t row = top + 1;
    for (const Student& st : people) {
        const Totals t = totals(st.runs);
        lxw_col_t col = 0;
        sheet.text(row, col++, st.name);
        sheet.text(row, col++, joined(st.logins));
        sheet.number(row, col++, t.runs, f.count);
        sheet.number(row, col++, t.finished, f.count);
        // Added up from the same values as the stage cells, so the total agrees with the row it
        // stands in.
        long long all = 0;
        for (long long m : t.mistakes) {
            sheet.number(row, col++, static_cast<double>(m), f.count);
            all += m;
        }
        sheet.number(row, col++, static_cast<double>(all), f.count);
        sheet.number(row, col, days(secondsSpent(st.runs)), f.duration, 9);
        ++row;
    }
    sheet.finish();
}

// One row for each run in the order given, with nothing merged by student. It is the only sheet
// with times by stage and the path of the file a run was read from.
void runsSheet(lxw_workbook* wb, const std::vector<const Run*>& runs, const std::string& title,
               const std::string& filters, const Formats& f)
{
    Sheet sheet(wb, trig::translate("Register", "Прогоны"), f.text);
    sheet.title(title, filters, f.title);
    std::vector<std::string> head = {trig::translate("Register", "Студент"), trig::translate("Register", "Логин"), trig::translate("Register", "Упражнение"), trig::translate("Register", "Начато"), trig::translate("Register", "Окончено"),
                                     trig::translate("Register", "Смещение от UTC"), trig::translate("Register", "Завершено"), trig::translate("Register", "Этап")};
    for (int k = 0; k < kCountedStages; ++k) head.push_back(trig::arg(trig::translate("Register", "Ошибки: %1"), {stageName(k)}));
    head.push_back(trig::translate("Register", "Ошибок всего"));
    // Times cover kStages stages while mistakes cover kCountedStages, so the two groups of columns
    // are built by separate loops. The row loops over `mistakes` and `seconds` must match them in
    // length.
    for (int k = 0; k < kStages; ++k)
        head.push_back(trig::arg(trig::translate("Register", "Время: %1, %2"), {stageName(k), durationUnit()}));
    head.push_back(trig::arg(trig::translate("Register", "%1, %2"), {trig::translate("Register", "Время всего"), durationUnit()}));
    for (const char* h : {TRIG_NOOP("Register", "Вариантов"), TRIG_NOOP("Register", "Компьютер"),
                          TRIG_NOOP("Register", "Версия программы"), TRIG_NOOP("Register", "Файл")})
        head.push_back(translated(h));
    const lxw_row_t top = 2;
    sheet.headings(top, head, f.heading, 1, top + static_cast<lxw_row_t>(runs.size()));
    const std::string yes = trig::translate("Register", "да"), no = trig::translate("Register", "нет");
    lxw_row_t row = top + 1;
    for (const Run* r : runs) {
        lxw_col_t col = 0;
        sheet.text(row, col++, r->student);
        sheet.text(row, col++, r->login);
        sheet.text(row, col++, r->exercise);
        moment(sheet, row, col++, r->started, f);
        moment(sheet, row, col++, r->ended, f);
        // The date cells hold local time without a zone, so the offset has a column of its own. It
        // is blank if the run's date is unknown.
        if (r->date().known) sheet.text(row, col, offsetText(r->date()));
        ++col;
        sheet.text(row, col++, r->finished ? yes : no);
        sheet.number(row, col++, r->stage, f.count);
        for (int m : r->mistakes) sheet.number(row, col++, m, f.count);
        sheet.number(row, col++, r->totalMistakes(), f.count);
        // Each stage is rounded to whole seconds on its own, and so is the total after it. Two
        // stages of 10.4 s show 10 s each, while a total of 20.8 s shows 21 s.
        for (float s : r->seconds) sheet.number(row, col++, days(s), f.duration, 9);
        sheet.number(row, col++, days(r->totalSeconds()), f.duration, 9);
        // A negative count means that it is not known and leaves the cell blank; 0 is written as a
        // number.
        if (r->variants >= 0) sheet.number(row, col, r->variants, f.count);
        ++col;
        sheet.text(row, col++, r->host);
        sheet.text(row, col++, r->version);
        sheet.text(row, col++, r->file);
        ++row;
    }
    sheet.finish();
}

}  // namespace

// Builds all three sheets from one set of runs in a temporary file and puts it in place only when
// it is complete. Until the rename, a workbook already at `file` stays as it was, and a failure
// comes back as a message instead of an exception from the file calls that take `ec`.
trig::Expected<void> writeWorkbook(const fs::path& file, const std::vector<const Run*>& runs, const PageFacts& facts)
{
    // `people` and `book` are references obtained from this object, so it has to live until the
    // last sheet is written.
    const Shown shown(runs, facts);
    const std::vector<Student>& people = shown.students();
    const Gradebook& book = shown.book();
    const std::string title = shownTitle(facts.heading);
    const std::string filters = shownFilters(facts.heading);

    // Written beside the file under a name of its own, then renamed over it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The temporary file lies in the target's own folder, because a rename cannot carry a file to
    // another volume. The random number keeps two writers at work there from choosing the same
    // name.
    const fs::path temporary = folder / trig::files::temporaryName(file.filename().string(), std::random_device{}());
    lxw_workbook* wb = workbook_new(temporary.string().c_str());
    if (!wb) {
        const int error = errno;
        return trig::unexpected(trig::arg(trig::translate("Register", "не удалось создать «%1»: %2"),
                                          {temporary.string(), std::generic_category().message(error)}));
    }
    Formats f{};
    f.title = workbook_add_format(wb);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    f.heading = workbook_add_format(wb);
    format_set_bold(f.heading);
    format_set_text_wrap(f.heading);
    format_set_bg_color(f.heading, 0xEEEEEE);
    f.text = workbook_add_format(wb);
    f.date = workbook_add_format(wb);
    format_set_num_format(f.date, "yyyy-mm-dd hh:mm:ss");
    f.duration = workbook_add_format(wb);
    // The brackets let the hours run past 24: 90000 seconds show as 25:00:00, where a plain "h"
    // would show 1:00:00.
    format_set_num_format(f.duration, "[h]:mm:ss");
    f.count = workbook_add_format(wb);
    format_set_num_format(f.count, "0");

    lxw_doc_properties properties{};
    // Named strings, because `properties` holds bare pointers into them; they must last until
    // workbook_set_properties has taken its copy.
    std::string docTitle = printable(title), subject = printable(filters);
    properties.title = docTitle.data();
    properties.subject = subject.data();
    workbook_set_properties(wb, &properties);

    // The gradebook is added first and so is the first tab, ahead of the students and the runs.
    gradebookSheet(wb, book, facts, title, filters, f);
    studentsSheet(wb, people, title, filters, f);
    runsSheet(wb, runs, title, filters, f);
    // libxlsxwriter puts the file together and writes it in this call, so a full disk or a folder
    // without write access shows up here. The workbook is freed whatever the result, and wb, its
    // sheets and its formats are gone afterwards.
    const lxw_error closed = workbook_close(wb);
    std::error_code ec;
    if (closed != LXW_NO_ERROR) {
        // Half-written output is not left behind. The message below uses `closed`, so a failed
        // removal does not hide the first error.
        fs::remove(temporary, ec);
        return trig::unexpected(
            trig::arg(trig::translate("Register", "не удалось записать «%1»: %2"), {file.string(), std::string(lxw_strerror(closed))}));
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return trig::unexpected(trig::arg(trig::translate("Register", "не удалось записать «%1»: %2"), {file.string(), ec.message()}));
    }
    return {};
}

}  // namespace classreg
