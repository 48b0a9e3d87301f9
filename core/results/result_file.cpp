// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/result_file.h"

#include <algorithm>
#include <cmath>

#include "core/codepage.h"
#include "core/exercise_name.h"
#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/files/safe_write.h"
#include "core/results/json.h"
#include "core/settings.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace fs = std::filesystem;

// The time comes first, so deliverOutbox, which sorts by path, delivers older results before newer
// ones. isResultFileName checks this exact shape: 16 characters of time, "-", 16 hex digits and
// ".json" make 38. A change here must be made there too, or waiting results are no longer picked
// up from the outbox.
std::string resultFileName(std::time_t t, std::uint64_t random)
{
    return basicUtcTime(t) + "-" + hexDigits(random, 16) + ".json";
}

// The leading dot and the ".part" ending make isResultFileName refuse the name, so a half-written
// file in the outbox is not taken for a result. The name depends on `name` alone: that is how
// deliverOne finds and removes the part file an interrupted delivery left.
std::string partFileName(const std::string& name)
{
    return "." + name + ".part";
}

// Builds the object by hand, in a fixed key order. parseResult looks the same keys up by name, so
// a renamed key, or a value outside the limits there, makes the file unreadable to the register.
std::string resultJson(const RunResult& r)
{
    std::string stages;
    for (std::size_t k = 0; k < r.stageSeconds.size(); ++k) {
        if (k > 0) stages += ", ";
        // A stage without a time becomes null rather than 0, which would read as a measured time:
        // 12.5 followed by no value gives "12.5, null".
        stages += r.stageSeconds[k] ? json::seconds(*r.stageSeconds[k]) : "null";
    }
    std::string mistakes;
    for (std::size_t k = 0; k < r.mistakes.size(); ++k) mistakes += (k > 0 ? ", " : "") + std::to_string(r.mistakes[k]);

    std::string out = "{\n";
    // `value` goes in as it stands, so the caller passes finished JSON: quoted text, a number, a
    // literal or a bracketed list. `last` drops the comma, because the reader refuses a trailing
    // one; a field added after "login" has to take the flag over.
    const auto field = [&out](const char* key, const std::string& value, bool last = false) {
        out += "  \"";
        out += key;
        out += "\": " + value + (last ? "\n" : ",\n");
    };
    field("format", json::quoted(kResultFormat));
    field("format_version", std::to_string(kResultFormatVersion));
    field("student", json::quoted(r.student));
    field("exercise", json::quoted(r.exercise));
    field("record", std::to_string(r.record));
    field("finished", r.finished ? "true" : "false");
    field("stage", std::to_string(r.stage));
    field("started", json::quoted(isoLocalTime(r.started)));
    field("ended", json::quoted(isoLocalTime(r.ended)));
    field("mistakes", "[" + mistakes + "]");
    field("stage_seconds", "[" + stages + "]");
    field("variants", std::to_string(r.variants));
    field("program_version", json::quoted(r.programVersion));
    field("host", json::quoted(r.host));
    field("login", json::quoted(r.login), true);
    return out + "}\n";
}

// A configured folder is not joined to `workdir`; only the default one is. lexically_normal works
// on the text alone, so the folder need not exist yet.
fs::path resultsFolder(std::string_view configured, const fs::path& workdir)
{
    if (!configured.empty()) return platform::pathFromUtf8(configured);
    return (workdir / kResultsFolder).lexically_normal();
}

ResultError::ResultError(const fs::path& folder, int err)
    : std::runtime_error(arg(translate("ResultFile", "Не удалось сохранить результат в папке «%1»: %2"),
                             {folder.string(), fileErrorCause(err)})),
      err_(err)
{
}

// Returns the path under which the result finally stands. Each attempt writes a part file and
// renames it without replacing anything, so an existing result is never overwritten. Every failure
// other than a name clash ends the loop at once with ResultError.
fs::path writeResultFile(const fs::path& folder, std::string_view text, std::time_t t, const FileIo& io,
                         MissingFolder missing)
{
    if (missing == MissingFolder::Make)
        if (const int err = platform::makeFolders(io, folder)) throw ResultError(folder, err);
    // Owner and group may read, whatever the user's umask: in a drop-box
    // folder the group is the teachers'. On Windows the folder's inherited
    // rights say who reads it.
    const files::Permissions teachers =
        platform::hasPermissionBits() ? files::Permissions{0640, 0640, true} : files::Permissions{};
    // A taken name is as good as impossible with 64 random bits; a few
    // draws more are plenty.
    int taken = 0;
    // Only the random half of the name changes between attempts, as `t` stays the same. An
    // `io.random` that keeps returning one taken number therefore uses up all eight attempts.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = resultFileName(t, io.random ? io.random() : platform::randomBits());
        const fs::path target = folder / name;
        const Expected<void, files::WriteFault> written = files::writeThenRename(
            io, folder / partFileName(name), target, text, files::Placing::NeverOver, teachers);
        // The folder is synced after the rename, because flushing the file's contents does not by
        // itself make its new name survive a power cut.
        if (written) {
            platform::syncFolder(folder);
            return target;
        }
        taken = written.error().error;
        // A taken name, or a temporary removed under us by a clashing
        // writer (an older one removed its temporary's name after the
        // rename): a new name.
        const platform::Fault fault = platform::faultOf(taken);
        // Missing counts as a clash only at the Place step, where the part file has vanished. At
        // an earlier step it can mean that the folder itself is absent, which no new name would
        // cure.
        const bool clash = fault == platform::Fault::Exists ||
                           (fault == platform::Fault::Missing && written.error().step == files::Step::Place);
        if (!clash) throw ResultError(folder, taken);
    }
    // Reached only after eight clashes; `taken` then holds the last one's error.
    throw ResultError(folder, taken);
}

// Reading.

namespace {

// For files that claim to be results but break the rules. Foreign files and newer format versions
// get reasons of their own in parseResult, without this prefix.
std::string damaged(const std::string& why)
{
    return arg(translate("Register", "повреждён: %1"), {why});
}

std::string quotedKey(std::string_view key)
{
    //: A key of a result file, quoted in a reason for skipping the file.
    return arg(translate("Register", "«%1»"), {key});
}

// Reads the required members of a result object in turn; the first fault
// stays in `fault`.
class Fields {
public:
    // Keeps a reference, and get() and array() return pointers into the same tree, so the parsed
    // document must outlive this reader and whatever it returned.
    explicit Fields(const json::Value& object) : o_(object) {}
    std::string fault;

    // After the first fault every lookup yields nothing, so parseResult can read on without
    // checking each step, and the reason names the first problem. A key whose value is null is
    // present and is returned.
    const json::Value* get(std::string_view key)
    {
        if (!fault.empty()) return nullptr;
        const json::Value* v = o_.member(key);
        if (!v) fault = arg(translate("Register", "нет ключа %1"), {quotedKey(key)});
        return v;
    }
    void wrong(std::string_view key, const std::string& what)
    {
        if (fault.empty()) fault = arg(translate("Register", "ключ %1 — %2"), {quotedKey(key), what});
    }

    // `anyName`: a name as typed, blank or holding control characters,
    // which the register shows escaped rather than lose the run.
    std::string text(std::string_view key, std::size_t maxChars, bool mayBeEmpty, bool anyName = false)
    {
        const json::Value* v = get(key);
        if (!v) return {};
        const std::string* s = v->string();
        if (!s) {
            wrong(key, translate("Register", "не строка"));
            return {};
        }
        // `anyName` waives both this test and the blank test below, but not the length limit. The
        // text is returned untrimmed.
        if (!anyName && hasControlCharacter(*s)) {
            wrong(key, translate("Register", "управляющие символы"));
            return {};
        }
        if (static_cast<std::size_t>(utf8Width(*s)) > maxChars) {
            wrong(key, translate("Register", "слишком длинная строка"));
            return {};
        }
        if (!mayBeEmpty && !anyName && trimmedUtf8(*s).empty()) {
            wrong(key, translate("Register", "пустая строка"));
            return {};
        }
        return *s;
    }

    // A whole number in [lo, hi]; lo - 1 after a fault.
    long long integer(const json::Value* v, std::string_view key, long long lo, long long hi)
    {
        // No value here means that get() has already recorded the fault. parseResult also calls
        // this overload directly for array elements, which have no key of their own.
        if (!v) return lo - 1;
        const double* d = v->number();
        // The range is tested before the cast, since converting a double that does not fit is
        // undefined. 3.0 passes and 3.5 fails; NaN fails the floor comparison, and infinity the
        // range.
        if (!d || std::floor(*d) != *d || *d < static_cast<double>(lo) || *d > static_cast<double>(hi)) {
            wrong(key, translate("Register", "не целое число в допустимых пределах"));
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
        if (!b) wrong(key, translate("Register", "не true или false"));
        return b && *b;
    }

    Moment moment(std::string_view key)
    {
        const json::Value* v = get(key);
        if (!v) return {};
        const std::string* s = v->string();
        const Expected<Moment> m = parseMoment(s ? std::string_view(*s) : std::string_view());
        if (!m) {
            wrong(key, m.error());
            return {};
        }
        return *m;
    }

    const json::Array* array(std::string_view key, std::size_t size)
    {
        const json::Value* v = get(key);
        if (!v) return nullptr;
        const json::Array* a = v->array();
        if (!a || a->size() != size) {
            // The wording follows from `size`: four for the counted stages, five for anything
            // else. An array of a third length needs its own message.
            wrong(key, size == kCountedStages ? translate("Register", "не массив из четырёх чисел")
                                              : translate("Register", "не массив из пяти значений"));
            return nullptr;
        }
        return a;
    }

private:
    const json::Value& o_;
};

}  // namespace

Expected<RecordedRun> parseResult(std::string_view text)
{
    if (text.size() > kMaxResultBytes) return unexpected(translate("Register", "слишком большой для файла результата"));
    const Expected<json::Value> doc = json::parse(text);
    if (!doc) return unexpected(damaged(arg(translate("Register", "не JSON: %1"), {doc.error()})));
    if (!doc->object()) return unexpected(translate("Register", "чужой файл: не объект JSON"));

    // Format and version first: a newer file may lack what version 1 needs.
    const json::Value* format = doc->member("format");
    if (!format || !format->string() || *format->string() != kResultFormat)
        return unexpected(translate("Register", "чужой файл: не результат trigger-trainer"));
    const json::Value* version = doc->member("format_version");
    const double* v = version ? version->number() : nullptr;
    if (!v || std::floor(*v) != *v || *v < 1)
        return unexpected(damaged(translate("Register", "ключ «format_version» — не номер версии")));
    // The version shown is capped before the cast, which would be undefined for a huge double:
    // 1e300 is reported as 1000000000.
    if (*v > kResultFormatVersion)
        return unexpected(
            arg(translate("Register", "новая версия формата (%1): нужна более новая версия trigger-trainer-class"),
                {static_cast<long long>(std::min(*v, 1e9))}));

    Fields f(*doc);
    RecordedRun run;
    run.source = RecordedRun::Source::Result;
    run.student = std::string(trimmedUtf8(f.text("student", 64, false, true)));
    run.exercise = f.text("exercise", 40, false);
    if (f.fault.empty() && !plausibleExercise(run.exercise))
        f.wrong("exercise", translate("Register", "не имя упражнения"));
    run.record = static_cast<short>(f.integer("record", 1, 501));
    run.finished = f.boolean("finished");
    run.stage = static_cast<unsigned char>(f.integer("stage", 1, kRunStages));
    // Only one direction is checked: a finished run must be at the last stage, but an unfinished
    // one may be there too. The test on `fault` keeps a stage that could not be read out of the
    // comparison.
    if (f.fault.empty() && run.finished && run.stage != kRunStages)
        f.wrong("stage", translate("Register", "завершённый прогон не на этапе 5"));
    run.started = f.moment("started");
    run.ended = f.moment("ended");
    if (const json::Array* a = f.array("mistakes", kCountedStages))
        for (int k = 0; k < kCountedStages; ++k)
            run.mistakes[k] = static_cast<int>(f.integer(&(*a)[k], "mistakes", 0, 1000000));
    if (const json::Array* a = f.array("stage_seconds", kRunStages))
        for (int k = 0; k < kRunStages; ++k) {
            const json::Value& s = (*a)[k];
            // null is what resultJson writes for a stage without a time; the entry keeps its
            // initial value.
            if (s.isNull()) continue;
            const double* d = s.number();
            // Zero and 1e9 themselves are accepted. The limit also keeps the value well within
            // what a float can hold.
            if (!d || !std::isfinite(*d) || *d < 0 || *d > 1e9) {
                f.wrong("stage_seconds", translate("Register", "не число секунд и не null"));
                break;
            }
            run.seconds[k] = static_cast<float>(*d);
        }
    run.variants = static_cast<signed char>(f.integer("variants", 0, 15));
    run.version = f.text("program_version", 32, true);
    run.host = f.text("host", 255, true);
    run.login = f.text("login", 255, true);
    // The single gate for all the field reads above: a new field has to be read before it, or its
    // fault goes unnoticed.
    if (!f.fault.empty()) return unexpected(damaged(f.fault));
    return run;
}

}  // namespace trig
