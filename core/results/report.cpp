// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/report.h"

#include "core/codepage.h"
#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/files/safe_write.h"
#include "core/records.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace fs = std::filesystem;

namespace {

// The report's lines before the conversion: the student's, the heading,
// then a head per counted stage, each followed by its number.
constexpr std::string_view kStudentHead = "Студент: ";
constexpr std::string_view kMistakesHeading = "Количество допущенных ошибок  при заполнении:";
constexpr std::array<std::string_view, kCountedStages> kCountHeads = {
    "ПТП базового триггера: ", "МП базового триггера: ", "КТП: ", "карт Карно: "};
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLines = 2 + kCountedStages;

}  // namespace

std::string reportBytes(const ExerciseState& s)
{
    std::string text;
    text.append(kStudentHead).append(s.StudentName).append(kLineEnd);
    text.append(kMistakesHeading).append(kLineEnd);
    for (std::size_t k = 0; k < kCountHeads.size(); ++k)
        text.append(kCountHeads[k]).append(std::to_string(s.MistakeCounters[k + 1])).append(kLineEnd);
    // A name with no form in code page 1251 raises EncodingError: nothing is
    // written rather than a report with a name changed.
    return utf8ToCp1251(text);
}

bool isReportTempName(std::string_view name)
{
    return files::isTemporaryName(name, kRunReportFile);
}

void writeReport(const fs::path& dir, std::string_view bytes, const FileIo& io)
{
    const fs::path report = dir / kRunReportFile;
    platform::removeOldFiles(dir, isReportTempName, kLeftoverSeconds);

    const platform::Found old = platform::lookAt(report);
    // The file the report replaces, and what stands there.
    fs::path target = report;
    platform::Found replaced = old;
    if (old.exists && old.link) {
        // A link is followed only to a file of the user's own by a link of
        // the user's own: anything else is another's plant, and a link to
        // nothing names no file to make. Either is replaced by the report.
        std::error_code ec;
        const fs::path named = fs::canonical(report, ec);
        const platform::Found there = ec ? platform::Found{} : platform::lookAt(named);
        if (old.ours && there.exists && there.regular && there.ours) {
            target = named;
            replaced = there;
            const std::string name = named.filename().string();
            platform::removeOldFiles(
                named.parent_path(), [&](std::string_view n) { return files::isTemporaryName(n, name); },
                kLeftoverSeconds);
        } else {
            replaced = {};
        }
    }
    const bool own = replaced.exists && replaced.regular && replaced.ours;
    const auto inPlace = [&] {
        const Expected<void, int> written = files::writeInPlace(io, target, bytes, replaced.exists);
        if (!written) throw FileError(report, fileErrorCause(written.error()));
    };
    // A rename would part a hard-linked file from its other names.
    if (own && replaced.links > 1) return inPlace();

    // The replaced report's permission bits, where the user made it (never
    // another's); where they cannot be set the report still counts more.
    files::Permissions kept;
    if (own) kept.exact = replaced.mode;
    const Expected<void, files::WriteFault> written = files::replaceFile(io, target, bytes, kept);
    if (written) return;
    // No temporary file could be made: the report itself, as it is.
    if (written.error().step == files::Step::Create && (own || !replaced.exists)) return inPlace();
    throw FileError(report, fileErrorCause(written.error().error));
}

namespace {

std::string notReport(std::size_t line)
{
    return arg(translate("Register", "не отчёт программы: строка %1"), {static_cast<long long>(line)});
}

// The number after `head` that line `number` (from 1) holds: at most seven
// digits, nothing else.
Expected<int> counted(const std::string& line, std::string_view head, std::size_t number)
{
    if (!line.starts_with(head)) return unexpected(notReport(number));
    const std::string_view digits = std::string_view(line).substr(head.size());
    if (digits.empty() || digits.size() > 7) return unexpected(notReport(number));
    int v = 0;
    for (const char c : digits) {
        if (!isDigit(c)) return unexpected(notReport(number));
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

Expected<RecordedRun> parseReport(std::string_view bytes)
{
    if (bytes.size() > kMaxReportBytes) return unexpected(translate("Register", "слишком большой для Report.txt"));
    // Six lines, each ended by CR LF; a copy through a text-mode transfer
    // may have lost the CRs.
    std::array<std::string, kLines> lines;
    std::size_t p = 0;
    for (std::string& line : lines) {
        const std::size_t lf = bytes.find('\n', p);
        if (lf == std::string_view::npos)
            return unexpected(translate("Register", "не отчёт программы: меньше шести строк"));
        std::string_view l = bytes.substr(p, lf - p);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        try {
            line = cp1251ToUtf8(l);
        } catch (const EncodingError&) {
            return unexpected(translate("Register", "не отчёт программы: не Windows-1251"));
        }
        p = lf + 1;
    }
    if (p != bytes.size()) return unexpected(translate("Register", "не отчёт программы: больше шести строк"));

    if (!lines[0].starts_with(kStudentHead)) return unexpected(notReport(1));
    const std::string_view name = std::string_view(lines[0]).substr(kStudentHead.size());
    // A name as typed, blank or with control characters too: the register
    // shows it escaped.
    if (utf8Width(name) > 64) return unexpected(notReport(1));
    if (lines[1] != kMistakesHeading) return unexpected(notReport(2));
    RecordedRun run;
    run.source = RecordedRun::Source::Report;
    for (std::size_t k = 0; k < kCountHeads.size(); ++k) {
        const Expected<int> n = counted(lines[k + 2], kCountHeads[k], k + 3);
        if (!n) return unexpected(n.error());
        run.mistakes[k] = *n;
    }
    run.student = std::string(trimmedUtf8(name));
    run.finished = true;  // the report is written only by a right claim
    run.stage = kRunStages;
    return run;
}

}  // namespace trig
