// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/register/run.h"

#include <cmath>
#include <limits>

#include "core/codepage.h"
#include "core/exercise_name.h"
#include "core/text.h"
#include "tools/register/json.h"
#include "tools/register/names.h"

namespace classreg {

namespace {

// Turns the bytes of a JSON result or a six-line text report into a Run, or into a Skip that
// carries the reason. A result passes the size, JSON, format and version checks first; then a
// Fields object reads its members in turn. Fields keeps the first fault and answers later reads
// with placeholders, so parseResult tests for a fault once, at the end, before it returns the run.
// A report has no such collector and is refused at the first line that does not fit. Both paths
// take the grouping key from the trimmed student name.
Skip damaged(const std::string& why) { return Skip{trig::arg(trig::translate("Register", "повреждён: %1"), {why})}; }

std::string quoted(std::string_view key)
{
    //: A key of a result file, quoted in a reason for skipping the file.
    return trig::arg(trig::translate("Register", "«%1»"), {key});
}

// Whether a text holds a control character (C0, DEL or C1), which no
// name, host or version has and which would disturb a terminal or a sheet.
bool hasControl(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // In UTF-8 a C1 control is C2 followed by 80 to 9F. The second byte alone proves nothing:
        // А is D0 90, so the C2 has to be checked as well.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Reads the required members of a result object in turn; the first fault
// stays in `fault`.
class Fields {
public:
    explicit Fields(const json::Value& object) : o_(object) {}
    std::string fault;

    const json::Value* get(std::string_view key)
    {
        // After a fault no further key is looked up. The null makes each reader return its
        // placeholder, and the first reason stays.
        if (!fault.empty()) return nullptr;
        const json::Value* v = o_.member(key);
        if (!v) fault = trig::arg(trig::translate("Register", "нет ключа %1"), {quoted(key)});
        return v;
    }
    void wrong(std::string_view key, const std::string& what)
    {
        if (fault.empty()) fault = trig::arg(trig::translate("Register", "ключ %1 — %2"), {quoted(key), what});
    }

    // Checks type, control characters, length and emptiness in that order, and returns the text
    // untrimmed. The limit counts characters, not bytes, and includes outer blanks.
    std::string text(std::string_view key, std::size_t maxChars, bool mayBeEmpty)
    {
        const json::Value* v = get(key);
        if (!v) return {};
        const std::string* s = v->string();
        if (!s) {
            wrong(key, trig::translate("Register", "не строка"));
            return {};
        }
        if (hasControl(*s)) {
            wrong(key, trig::translate("Register", "управляющие символы"));
            return {};
        }
        if (static_cast<std::size_t>(displayWidth(*s)) > maxChars) {
            wrong(key, trig::translate("Register", "слишком длинная строка"));
            return {};
        }
        // A text of blanks alone counts as empty here.
        if (!mayBeEmpty && trimmedName(*s).empty()) {
            wrong(key, trig::translate("Register", "пустая строка"));
            return {};
        }
        return *s;
    }

    // A whole number in [lo, hi]; lo - 1 after a fault.
    long long integer(const json::Value* v, std::string_view key, long long lo, long long hi)
    {
        // A null value means that get has already recorded the fault.
        if (!v) return lo - 1;
        const double* d = v->number();
        // The floor test refuses fractions and also NaN, which never equals itself. The range test
        // has to precede the cast, because converting a double outside the target range is
        // undefined.
        if (!d || std::floor(*d) != *d || *d < static_cast<double>(lo) || *d > static_cast<double>(hi)) {
            wrong(key, trig::translate("Register", "не целое число в допустимых пределах"));
            return lo - 1;
        }
        return static_cast<long long>(*d);
    }
    long long integer(std::string_view key, long long lo, long long hi) { return integer(get(key), key, lo, hi); }

    bool boolean(std::string_view key)
    {
        const json::Value* v = get(key);
        if (!v) return false;
        const bool* b = v->boolean();
        if (!b) wrong(key, trig::translate("Register", "не true или false"));
        // False stands both for a stored false and for a fault; only `fault` tells them apart.
        return b && *b;
    }

    Moment moment(std::string_view key)
    {
        const json::Value* v = get(key);
        if (!v) return {};
        const std::string* s = v->string();
        // A value that is not a string and a string that does not parse end in the same fault.
        std::optional<Moment> m = s ? parseMoment(*s) : std::nullopt;
        if (!m) {
            wrong(key, trig::translate("Register", "не время ISO 8601 со смещением"));
            return {};
        }
        return *m;
    }

    const json::Array* array(std::string_view key, std::size_t size)
    {
        const json::Value* v = get(key);
        if (!v) return nullptr;
        const json::Array* a = v->array();
        // The size must match exactly, which lets callers index up to their stage count without a
        // check of their own.
        if (!a || a->size() != size) {
            // The wording knows only two sizes, four and five; another size would need its own
            // text.
            wrong(key, size == kCountedStages ? trig::translate("Register", "не массив из четырёх чисел")
                                              : trig::translate("Register", "не массив из пяти значений"));
            return nullptr;
        }
        return a;
    }

private:
    // Held by reference, so the parsed document must outlive the reader, as `doc` does in
    // parseResult.
    const json::Value& o_;
};

}  // namespace

double Run::totalSeconds() const
{
    double sum = 0;
    // Tells a true sum of zero from no times at all: 10, NaN and 5 give 15, while five NaNs give
    // NaN.
    bool any = false;
    for (float s : seconds)
        if (!std::isnan(s)) {
            sum += s;
            any = true;
        }
    return any ? sum : NAN;
}

std::variant<Run, Skip> parseResult(std::string_view text)
{
    // Checked before parsing, so the work spent on a huge file stays small.
    if (text.size() > kMaxResultBytes) return Skip{trig::translate("Register", "слишком большой для файла результата")};
    std::string error;
    const std::optional<json::Value> doc = json::parse(text, error);
    if (!doc) return damaged(trig::arg(trig::translate("Register", "не JSON: %1"), {error}));
    if (!doc->object()) return Skip{trig::translate("Register", "чужой файл: не объект JSON")};

    // Format and version first: a newer file may lack what version 1 needs.
    const json::Value* format = doc->member("format");
    // A foreign file gets a plain Skip; the «повреждён» wording is kept for files that do claim
    // this format.
    if (!format || !format->string() || *format->string() != kResultFormat)
        return Skip{trig::translate("Register", "чужой файл: не результат trigger-trainer")};
    const json::Value* version = doc->member("format_version");
    const double* v = version ? version->number() : nullptr;
    if (!v || std::floor(*v) != *v || *v < 1)
        return damaged(trig::translate("Register", "ключ «format_version» — не номер версии"));
    // The cap at 1e9 keeps the cast in the message defined for a number such as 1e300.
    if (*v > kResultVersion)
        return Skip{trig::arg(
            trig::translate("Register", "новая версия формата (%1): нужна более новая версия trigger-trainer-class"),
            {static_cast<long long>(std::min(*v, 1e9))})};

    Fields f(*doc);
    Run run;
    run.source = Run::Source::Result;
    // The 64-character limit applies to the text as stored, before trimming.
    run.student = trimmedName(f.text("student", 64, false));
    run.exercise = f.text("exercise", 40, false);
    // The guard keeps the name test from running on the empty placeholder left by an earlier
    // fault.
    if (f.fault.empty() && !trig::plausibleExercise(run.exercise))
        f.wrong("exercise", trig::translate("Register", "не имя упражнения"));
    // The limits fit a short, and the fault value 0 is also the one that means unknown.
    run.record = static_cast<short>(f.integer("record", 1, 501));
    run.finished = f.boolean("finished");
    run.stage = static_cast<unsigned char>(f.integer("stage", 1, kStages));
    if (f.fault.empty() && run.finished && run.stage != kStages)
        f.wrong("stage", trig::translate("Register", "завершённый прогон не на этапе 5"));
    run.started = f.moment("started");
    run.ended = f.moment("ended");
    // The array is null after any fault, so the loop is skipped. All four elements report under
    // the one key.
    if (const json::Array* a = f.array("mistakes", kCountedStages))
        for (int k = 0; k < kCountedStages; ++k)
            run.mistakes[k] = static_cast<int>(f.integer(&(*a)[k], "mistakes", 0, 1000000));
    if (const json::Array* a = f.array("stage_seconds", kStages))
        for (int k = 0; k < kStages; ++k) {
            const json::Value& s = (*a)[k];
            // Leaves the NaN that Run starts with, so a null time stays out of totalSeconds.
            if (s.isNull()) continue;
            const double* d = s.number();
            // A stored zero is a valid time; only negative, non-finite or huge values are refused.
            if (!d || !std::isfinite(*d) || *d < 0 || *d > 1e9) {
                f.wrong("stage_seconds", trig::translate("Register", "не число секунд и не null"));
                break;
            }
            run.seconds[k] = static_cast<float>(*d);
        }
    run.variants = static_cast<signed char>(f.integer("variants", 0, 15));
    run.version = f.text("program_version", 32, true);
    run.host = f.text("host", 255, true);
    run.login = f.text("login", 255, true);
    // The only way out for faults from Fields; until here the run may hold placeholders.
    if (!f.fault.empty()) return damaged(f.fault);
    run.key = nameKey(run.student);
    return run;
}

std::variant<Run, Skip> parseReport(std::string_view bytes)
{
    if (bytes.size() > kMaxReportBytes) return Skip{trig::translate("Register", "слишком большой для Report.txt")};
    // Six lines, each ended by CR LF; a copy through a text-mode transfer
    // may have lost the CRs.
    std::array<std::string, 6> lines;
    std::size_t p = 0;
    // Each line needs its LF, the sixth included; p always stands just after the last one
    // consumed.
    for (std::string& line : lines) {
        const std::size_t lf = bytes.find('\n', p);
        if (lf == std::string_view::npos)
            return Skip{trig::translate("Register", "не отчёт программы: меньше шести строк")};
        std::string_view l = bytes.substr(p, lf - p);
        // Removes one CR at most; a second one would stay in the line and fail the checks below.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        try {
            // Converted before any comparison, since the expected texts below are UTF-8 literals.
            line = trig::cp1251ToUtf8(l);
        } catch (const trig::EncodingError&) {
            return Skip{trig::translate("Register", "не отчёт программы: не Windows-1251")};
        }
        p = lf + 1;
    }
    // Even a single byte after the sixth LF refuses the file, an extra empty line included.
    if (p != bytes.size()) return Skip{trig::translate("Register", "не отчёт программы: больше шести строк")};

    const auto after = [](const std::string& line, std::string_view prefix) -> std::optional<std::string> {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (line.rfind(prefix, 0) != 0) return std::nullopt;
        return line.substr(prefix.size());
    };
    const auto count = [](const std::optional<std::string>& s) -> int {
        // Seven digits at most keep the value within an int: 9999999 is the largest. A missing
        // prefix, an empty rest or any other character, even a trailing blank, gives -1.
        if (!s || s->empty() || s->size() > 7) return -1;
        int v = 0;
        for (char c : *s) {
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const auto notReport = [](int line) {
        return Skip{
            trig::arg(trig::translate("Register", "не отчёт программы: строка %1"), {static_cast<long long>(line)})};
    };
    const std::optional<std::string> name = after(lines[0], "Студент: ");
    // The same limits as for a result file's student: 64 characters, no controls, not blank.
    if (!name || trimmedName(*name).empty() || hasControl(*name) || displayWidth(*name) > 64) return notReport(1);
    // Compared in full, including the two blanks before «при».
    if (lines[1] != "Количество допущенных ошибок  при заполнении:") return notReport(2);
    // In the order of the report's lines, which is also the order of the mistake counters.
    static const char* const prefixes[kCountedStages] = {"ПТП базового триггера: ", "МП базового триггера: ",
                                                          "КТП: ", "карт Карно: "};
    Run run;
    run.source = Run::Source::Report;
    for (int k = 0; k < kCountedStages; ++k) {
        const int n = count(after(lines[static_cast<std::size_t>(k) + 2], prefixes[k]));
        // Line numbers in reasons start at 1: k = 0 reads lines[2], the third line.
        if (n < 0) return notReport(k + 3);
        run.mistakes[k] = n;
    }
    // Members not set here, such as exercise, record and seconds, keep the defaults of Run that
    // mean unknown.
    run.student = trimmedName(*name);
    run.key = nameKey(run.student);
    run.finished = true;  // the report is written only by a right claim
    run.stage = kStages;
    return run;
}

}  // namespace classreg
