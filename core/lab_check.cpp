// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lab_check.h"

#include <cstdio>
#include <system_error>

#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/files/safe_write.h"
#include "core/results/outbox.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace fs = std::filesystem;

namespace {

using Kind = LabFinding::Kind;

// Gathers what is wrong with the lab's setup as a list of findings and words them for the person
// at the machine. labSetup reads the configuration file and the environment into a LabSetup;
// checkLab parses that text, settles which results folder applies, then tries the folders and the
// catalogue on disk. labMessage puts the findings together, taking each line from labFindingText
// and asking resultsKept whether to add where the result goes. Values pass valueFault before their
// folder is touched, so the disk checks meet only absolute, unquoted paths.
std::string_view blanksOff(std::string_view s) { return trimmedRight(trimmedLeft(s, " \t"), " \t\r"); }

bool inQuotes(std::string_view v)
{
    // One quote at either end is enough, so a value that lost its closing quote is caught too. The
    // empty test comes first because front() and back() are undefined on an empty view.
    return !v.empty() && (v.front() == '"' || v.front() == '\'' || v.back() == '"' || v.back() == '\'');
}

// A folder value as it will be used: quotes and relative paths are
// findings of their own, and such a folder is not looked at further.
std::optional<LabFinding> valueFault(int line, const std::string& key, const std::string& value)
{
    // Quotes are tested before the path: a quoted "/srv/results" begins with the quote, is not
    // absolute, and would otherwise be reported as Relative.
    if (inQuotes(value)) return LabFinding{Kind::Quoted, line, key, value, {}, 0};
    if (!platform::pathFromUtf8(value).is_absolute()) return LabFinding{Kind::Relative, line, key, value, {}, 0};
    return std::nullopt;
}

// Whether a file can be made in `folder`: a probe made and removed.
int probeWriting(const fs::path& folder, const FileIo& io)
{
    int err = 0;
    // Only a name that is already taken is worth another try with a new random number; any other
    // error is returned at once. After four taken names the last error is returned and the folder
    // counts as unwritable.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t r = io.random ? io.random() : platform::randomBits();
        const fs::path probe = folder / files::temporaryName("probe", r);
        const Expected<File, int> made = platform::createNew(io, probe, 0600);
        if (made) {
            // Closed before it is removed, since Windows does not normally delete a file that is
            // still open.
            platform::close(*made);
            platform::remove(probe);
            return 0;
        }
        err = made.error();
        if (platform::faultOf(err) != platform::Fault::Exists) return err;
    }
    return err;
}

// Opens `file` to read and closes it: 0 or the error.
int readable(const fs::path& file)
{
    // Cleared so that an error left by an earlier library call is not read as the reason this open
    // failed.
    platform::clearLibraryError();
    std::FILE* f = platform::openToRead(file);
    if (!f) return platform::libraryError(platform::Fault::Denied);
    std::fclose(f);
    return 0;
}

// The file a name in the working directory stands for: its links
// followed, also to a target that is not there.
fs::path linkedFile(fs::path name)
{
    std::error_code ec;
    // The limit of 16 hops ends a loop of links, which would otherwise be followed forever.
    for (int hop = 0; hop < 16 && fs::is_symlink(fs::symlink_status(name, ec)); ++hop) {
        const fs::path target = fs::read_symlink(name, ec);
        if (ec) break;
        // A relative target counts from the folder that holds the link, not from the working
        // directory: /work/a pointing to ../class/a becomes /work/../class/a.
        name = target.is_absolute() ? target : name.parent_path() / target;
    }
    // weakly_canonical accepts a path whose last parts do not exist, so a broken link still yields
    // the name of its target. If it fails, the name reached so far is returned and the message has
    // a path to show.
    const fs::path real = fs::weakly_canonical(fs::absolute(name, ec), ec);
    return ec || real.empty() ? name : real;
}

// Adds at most one finding. A path that exists but is no folder is reported as missing, just as an
// absent one is.
void checkResultsFolder(const fs::path& folder, const FileIo& io, std::vector<LabFinding>& out)
{
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (!fs::exists(st) || !fs::is_directory(st)) {
        // A folder the system cannot even look at is there for all we know.
        if (ec && platform::faultOf(ec.value()) == platform::Fault::Denied)
            out.push_back({Kind::ResultsUnwritable, 0, "results", {}, folder, ec.value()});
        else out.push_back({Kind::ResultsMissing, 0, "results", {}, folder, 0});
        return;
    }
    // The probe decides, because permission bits alone would not show, for example, a file system
    // mounted read-only.
    if (const int err = probeWriting(folder, io)) out.push_back({Kind::ResultsUnwritable, 0, "results", {}, folder, err});
}

// Stops at its first finding. The catalogue is only opened to read, so no probe file is made here.
void checkClassFolder(const fs::path& folder, std::vector<LabFinding>& out)
{
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    // Asked before the folder test: a status that failed for lack of rights is no directory
    // either, and would be reported as ClassMissing.
    if (ec && platform::faultOf(ec.value()) == platform::Fault::Denied) {
        out.push_back({Kind::ClassUnreadable, 0, "class", {}, folder, ec.value()});
        return;
    }
    if (!fs::is_directory(st)) {
        out.push_back({Kind::ClassMissing, 0, "class", {}, folder, 0});
        return;
    }
    const int err = readable(folder / kCatalogueFile);
    if (err == 0) return;
    if (platform::faultOf(err) == platform::Fault::Missing) out.push_back({Kind::ClassNoCatalogue, 0, "class", {}, folder, 0});
    else out.push_back({Kind::ClassUnreadable, 0, "class", {}, folder, err});
}

}  // namespace

// Quoted and Relative depend on the key, since such a value under class or lang does not touch the
// results folder. NotASetting and UnknownKey count because the line may be a mistyped results=:
// "result=/srv/r" is an unknown key and leaves no folder named.
bool LabFinding::keepsResults() const
{
    switch (kind) {
    case Kind::ConfigUnreadable:
    case Kind::NotASetting:
    case Kind::UnknownKey:
    case Kind::ResultsMissing:
    case Kind::ResultsUnwritable: return true;
    case Kind::Quoted:
    case Kind::Relative: return key == "results";
    default: return false;
    }
}

bool resultsKept(const std::vector<LabFinding>& findings)
{
    for (const LabFinding& f : findings)
        if (f.keepsResults()) return true;
    return false;
}

// Faults of a line's form are added while the text is read; folder values are judged after the
// loop, when the last line of each key is known. A results= or class= line that a later one
// replaces therefore gets no finding.
std::vector<LabFinding> checkLab(const LabSetup& setup, const FileIo& io)
{
    std::vector<LabFinding> out;
    // The checks go on after this: the variable and the catalogue do not depend on the
    // configuration text.
    if (setup.configError) out.push_back({Kind::ConfigUnreadable, 0, {}, {}, setup.configFile, setup.configError});

    // The configuration, line by line, as configValue reads it: the last
    // line of a key is the one used.
    std::optional<std::string> results, klass;
    int resultsLine = 0, classLine = 0;
    if (setup.configText) {
        std::string_view text = *setup.configText;
        // A UTF-8 byte order mark would otherwise become part of the first line and turn its key
        // into an unknown one.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        int number = 0;
        while (!text.empty()) {
            // Counted before blank lines and comments are skipped, so the number matches the one
            // an editor shows.
            ++number;
            const std::size_t end = text.find('\n');
            const std::string_view line = blanksOff(text.substr(0, end));
            // A last line without a newline leaves text empty, which ends the loop.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (line.empty() || line[0] == '#') continue;
            // The first "=" splits the line and later ones stay in the value: "results=/a=b" gives
            // "/a=b".
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) {
                out.push_back({Kind::NotASetting, number, std::string(line), {}, {}, 0});
                continue;
            }
            const std::string key(blanksOff(line.substr(0, eq)));
            const std::string value(blanksOff(line.substr(eq + 1)));
            if (key == "results") {
                // An empty value clears what an earlier line set: "results=/a" followed by
                // "results=" leaves no results folder configured.
                results = value.empty() ? std::nullopt : std::optional(value);
                resultsLine = number;
            } else if (key == "class") {
                klass = value.empty() ? std::nullopt : std::optional(value);
                classLine = number;
            } else if (key == "lang") {
                if (inQuotes(value)) out.push_back({Kind::Quoted, number, key, value, {}, 0});
            } else {
                out.push_back({Kind::UnknownKey, number, key, value, {}, 0});
            }
        }
    }

    // The results folder the run uses: the variable, which the launcher
    // sets from results= unless the user set it already, else results=.
    std::optional<std::string> used;
    // Stays 0 when the folder comes from the variable alone, so its finding names no line.
    int usedLine = 0;
    if (!setup.resultsVariable.empty()) {
        used = setup.resultsVariable;
        // When the variable holds the same value as results=, the finding can still point to the
        // line to be corrected.
        if (results && *results == *used) usedLine = resultsLine;
    } else if (results) {
        used = results;
        usedLine = resultsLine;
    }
    // A results= value that the variable overrides is checked for its form only, and its folder is
    // not tried. When both are equal this step is skipped, or the same fault would be listed
    // twice.
    if (results && (!used || *used != *results))
        if (std::optional<LabFinding> f = valueFault(resultsLine, "results", *results)) out.push_back(*f);
    if (used) {
        if (std::optional<LabFinding> f = valueFault(usedLine, "results", *used)) out.push_back(*f);
        else checkResultsFolder(platform::pathFromUtf8(*used), io, out);
    }
    if (klass) {
        if (std::optional<LabFinding> f = valueFault(classLine, "class", *klass)) out.push_back(*f);
        else checkClassFolder(platform::pathFromUtf8(*klass), out);
    }
    // Last the catalogue the selection window reads, named where it really
    // is (a link to the class's or the installed one).
    const fs::path catalogue = setup.workdir / kCatalogueFile;
    // Opened under the name in the working directory, but reported under the file its links lead
    // to, which is the one to repair.
    if (const int err = readable(catalogue)) out.push_back({Kind::CatalogueUnreadable, 0, {}, {}, linkedFile(catalogue), err});
    return out;
}

LabSetup labSetup(const fs::path& workdir)
{
    LabSetup s;
    s.configFile = configFile();
    s.workdir = workdir;
    if (std::optional<std::string> v = platform::environment("TRIGGER_TRAINER_RESULTS")) s.resultsVariable = *v;
    platform::clearLibraryError();
    std::FILE* f = platform::openToRead(s.configFile);
    if (!f) {
        const int err = platform::libraryError(platform::Fault::Missing);
        // A missing file is an ordinary state: neither configText nor configError is set, and
        // checkLab makes no finding of it.
        if (platform::faultOf(err) != platform::Fault::Missing) s.configError = err;
        return s;
    }
    // A configuration is a few lines; a larger file is not read whole.
    std::string text;
    char buf[4096];
    // The size is tested before each block, so at most 65536 + 4096 = 69632 bytes are kept;
    // settings beyond that are not seen.
    std::size_t n = 0;
    while (text.size() <= 64 * 1024 && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // fread returns 0 both at the end and on an error, so ferror tells them apart; it must be
    // asked before fclose ends the stream.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // What was read before the failure is dropped, so configText and configError are not both set.
    if (failed) s.configError = platform::errorOf(platform::Fault::Other);
    else s.configText = std::move(text);
    return s;
}

std::string labFindingText(const LabFinding& f)
{
    const std::string at = f.line > 0 ? arg(translate("LabCheck", "строка %1: "), {static_cast<long long>(f.line)}) : "";
    const std::string path = f.path.string();
    switch (f.kind) {
    case Kind::ConfigUnreadable:
        return arg(translate("LabCheck", "файл настроек «%1» не читается: %2"), {path, fileErrorCause(f.error, FileAccess::Read)});
    case Kind::NotASetting:
        return at + arg(translate("LabCheck", "«%1» — не строка вида ключ=значение"), {f.key});
    case Kind::UnknownKey:
        return at + arg(translate("LabCheck", "неизвестный ключ «%1» (известны results, class и lang)"), {f.key});
    case Kind::Quoted:
        return at + arg(translate("LabCheck", "%1=%2: значение в кавычках; кавычки не снимаются, уберите их"), {f.key, f.value});
    case Kind::Relative:
        return at + arg(translate("LabCheck", "%1=%2: нужен полный путь к папке"), {f.key, f.value});
    case Kind::ResultsMissing:
        return arg(translate("LabCheck", "папки результатов «%1» нет; её создаёт администратор"), {path});
    case Kind::ResultsUnwritable:
        return arg(translate("LabCheck", "в папку результатов «%1» нельзя записать: %2"), {path, fileErrorCause(f.error)});
    case Kind::ClassMissing:
        return arg(translate("LabCheck", "папки группы «%1» нет; упражнения взяты из установленного каталога"), {path});
    case Kind::ClassUnreadable:
        return arg(translate("LabCheck", "папка группы «%1» недоступна: %2; упражнения взяты из установленного каталога"),
                   {path, fileErrorCause(f.error, FileAccess::Read)});
    case Kind::ClassNoCatalogue:
        return arg(translate("LabCheck", "в папке группы «%1» нет TriggersInf.dat; упражнения взяты из установленного каталога"),
                   {path});
    case Kind::CatalogueUnreadable:
        return arg(translate("LabCheck", "каталог упражнений «%1» не читается: %2"),
                   {path, fileErrorCause(f.error, FileAccess::Read)});
    }
    return {};
}

// An empty list still gives the heading, so whether there is anything to report must be decided
// before the call.
std::string labMessage(const std::vector<LabFinding>& findings, const fs::path& configFile)
{
    std::string text = arg(translate("LabCheck", "Настройка класса требует внимания администратора (файл настроек «%1»):"),
                           {configFile.string()});
    for (const LabFinding& f : findings) text += "\n- " + labFindingText(f);
    if (resultsKept(findings))
        text += "\n" + arg(translate("LabCheck", "Работать можно: результат сохранится в папке «%1» рабочей папки и будет "
                                                 "передан в папку результатов при первом запуске после исправления."),
                           {kOutboxFolder});
    return text;
}

}  // namespace trig
