// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer.exe: the Windows starter, what the Start menu opens. It
// fills the user's working directory (Documents\trigger-trainer, or
// %TRIGGER_TRAINER_DIR%) with copies of the installed files by the rule of
// core/workdir.h, hands the lab's results= and lang= to the program as the
// Linux launcher does, changes into the directory and starts trainer.exe
// with its own arguments, waiting for it and giving back its exit code.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/workdir.h"
#include "tools/commands/starter/starter.h"
#include "tools/commands/starter/win32.h"

namespace {

namespace wd = trig::workdir;
using starter::sys::utf8;
using starter::sys::wide;

// A manifest is a few kilobytes; anything far larger is not one.
constexpr std::size_t kManifestLimit = 4 << 20;

// Names keep "/" as the key shared by sources, plan and record; only a path on disk gets "\". So
// "help/a.txt" is looked up as "help\a.txt" below a folder.
std::wstring windowsName(const std::string& name)
{
    std::wstring w = wide(name);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

// Any failure gives an empty manifest rather than an error, so a damaged record or manifest does
// not keep the program from starting. A file that cannot be read passes silently, one that cannot
// be parsed leaves a note; `what` only labels that note.
wd::Manifest readManifest(const std::wstring& path, const char* what)
{
    const std::optional<std::string> text = starter::sys::readFile(path, kManifestLimit);
    if (!text) return {};
    trig::Expected<wd::Manifest> m = wd::parseManifest(*text);
    if (!m) {
        starter::sys::note(std::string(what) + " " + utf8(path) + ": " + m.error());
        return {};
    }
    return *m;
}

// An absent file is left out silently, one that is there but cannot be read with a note; neither
// reaches the plan.
std::optional<wd::Source> source(const std::string& name, const std::wstring& path)
{
    if (!starter::sys::isFile(path)) return std::nullopt;
    std::optional<wd::Digest> d = starter::sys::digest(path);
    if (!d) {
        starter::sys::note("cannot read " + utf8(path));
        return std::nullopt;
    }
    return wd::Source{name, utf8(path), *d};
}

// The working directory brought up to date with the installation (and the
// class's catalogue), as far as it can be; what could not be copied is told.
void fill(const std::wstring& work, const std::wstring& data, const std::wstring& manifest,
          const std::optional<std::string>& classFolder, const std::string& language)
{
    // Each name is relative to the data folder and is used again below the working folder, so
    // subfolders keep their layout.
    std::vector<wd::Source> installed;
    for (const std::string& name : starter::sys::filesBelow(data))
        if (std::optional<wd::Source> s = source(name, data + L"\\" + windowsName(name))) installed.push_back(*s);

    std::vector<wd::Source> classFiles;
    if (classFolder) {
        const std::wstring folder = wide(*classFolder);
        for (const char* name : wd::kClassFiles)
            if (std::optional<wd::Source> s = source(name, folder + L"\\" + wide(name))) classFiles.push_back(*s);
        // The class folder counts as usable only if its catalogue was found and read. The test
        // decides the warning alone: whatever class files were collected still go to wd::sources
        // below.
        const bool usable = std::any_of(classFiles.begin(), classFiles.end(),
                                        [](const wd::Source& s) { return s.name == wd::kClassCatalogue; });
        if (!usable)
            starter::sys::warn(starter::classWithoutCatalogue(language, *classFolder, utf8(trig::configFile().wstring())));
    }

    const std::wstring recordPath = work + L"\\" + starter::kCopiesRecord;
    // Both are read before any copying; `copied` stays as it was, to be compared with the new
    // record at the end.
    const wd::Manifest shipped = readManifest(manifest, "manifest");
    const wd::Manifest copied = readManifest(recordPath, "record");
    // All decisions are made before the first copy, from the sources, the present state of the
    // working folder and the two manifests.
    const std::vector<wd::Action> actions = wd::plan(
        wd::sources(installed, classFiles),
        [&](const std::string& name) { return starter::sys::look(work + L"\\" + windowsName(name)); }, shipped, copied);

    // Holds an entry for each attempted copy only. The lookup by [] below gives false for other
    // names, so a file that was not copied is not reported as done.
    std::map<std::string, bool> done;
    for (const wd::Action& a : actions) {
        // Noted before the step is tested, so the reason is recorded for files left alone too.
        starter::sys::note(a.source.name + ": " + a.decision.why);
        if (a.decision.step != wd::Step::Copy) continue;
        // A failed copy is told and the loop goes on, so one locked file does not hold up the
        // rest.
        const std::optional<std::string> cause =
            starter::sys::copyOver(wide(a.source.from), work + L"\\" + windowsName(a.source.name));
        if (cause) starter::sys::warn(starter::notCopied(language, a.source.name, *cause));
        done[a.source.name] = !cause;
    }
    const wd::Manifest record =
        wd::recordAfter(copied, actions, [&](const wd::Action& a) { return done[a.source.name]; });
    // Written only when the versions differ, so a start that changes nothing leaves the record
    // untouched.
    if (record.versions != copied.versions) {
        const std::string text =
            wd::manifestText(record, "The copies trigger-trainer.exe made here; a file of other bytes is the user's.");
        // Merely noted on failure: the copies are already in place and the program can start.
        if (std::optional<std::string> cause = starter::sys::writeHidden(recordPath, text))
            starter::sys::note("cannot write " + utf8(recordPath) + ": " + *cause);
    }
}

// An absent variable stays nullopt, which start() turns into the null pointer that options() and
// handedOver() accept.
std::optional<std::string> narrowVariable(const wchar_t* name)
{
    if (std::optional<std::wstring> v = starter::sys::variable(name)) return utf8(*v);
    return std::nullopt;
}

// The order matters: the language is settled first as every message needs it, help and version are
// answered before anything is created, and the folder is filled and the variables set before the
// program runs.
int start()
{
    const std::vector<std::wstring> args = starter::sys::arguments();
    std::vector<std::string> args8;
    // The UTF-8 copies serve options() only; run() gets the original wide arguments.
    for (const std::wstring& a : args) args8.push_back(utf8(a));

    const std::optional<std::string> languageVariable = narrowVariable(L"TRIGGER_TRAINER_LANG");
    const std::optional<std::string> resultsVariable = narrowVariable(L"TRIGGER_TRAINER_RESULTS");
    const std::optional<std::string> configuredLanguage = trig::configSetting("lang");
    const starter::Options o =
        starter::options(args8, languageVariable ? languageVariable->c_str() : nullptr, configuredLanguage);
    const std::string title = starter::title(o.language);

    std::wstring work;
    // A folder named by the variable is taken as it is, while Documents gets a subfolder of its
    // own. If neither is found, `work` stays empty.
    if (std::optional<std::wstring> named = starter::sys::variable(starter::kWorkFolderVariable)) work = *named;
    else if (std::optional<std::wstring> documents = starter::sys::documentsFolder())
        work = *documents + L"\\" + starter::kWorkFolderName;
    const std::string configFile = utf8(trig::configFile().wstring());

    // Answered even when `work` is empty, so help is available without a usable folder.
    if (o.help) {
        starter::sys::tell(starter::helpText(o.language, utf8(work), configFile), title, false);
        return 0;
    }
    if (o.version) {
        starter::sys::tell(starter::versionText(), title, false);
        return 0;
    }
    if (work.empty()) {
        starter::sys::tell(starter::cannotMakeWorkFolder(o.language, "Documents", starter::sys::lastError()), title,
                           true);
        return 1;
    }
    // Made absolute once, before it is created, filled and handed to run(), so that all three mean
    // the same folder when the variable holds a relative path.
    work = starter::sys::fullPath(work);
    if (std::optional<std::string> cause = starter::sys::makeFolders(work)) {
        starter::sys::tell(starter::cannotMakeWorkFolder(o.language, utf8(work), *cause), title, true);
        return 1;
    }

    const std::wstring own = starter::sys::ownFolder();
    // The installation is found from the starter's own place, not the current directory: from
    // C:\T\bin the data path C:\T\bin\..\data becomes C:\T\data.
    const std::wstring prefix = own + L"\\";
    // Returns nothing to test: copies that fail are told inside, and the start goes on with what
    // the folder holds.
    fill(work, starter::sys::fullPath(prefix + starter::kDataFolder), starter::sys::fullPath(prefix + starter::kManifest),
         trig::configSetting("class"), o.language);

    // Must stay ahead of run(), as a process gets its environment when it is created.
    for (const auto& [name, value] :
         starter::handedOver(resultsVariable ? resultsVariable->c_str() : nullptr,
                             languageVariable ? languageVariable->c_str() : nullptr, trig::configSetting("results"),
                             configuredLanguage))
        starter::sys::setVariable(wide(name).c_str(), wide(value));

    const std::wstring program =
        starter::sys::fullPath(prefix + starter::kProgramFolder + L"\\" + starter::kProgram);
    const starter::sys::Exit exit = starter::sys::run(program, args, work, starter::kAppId);
    // The exit code counts only if the program started; otherwise the cause is shown and the
    // starter's own status is 1.
    if (!exit.started) {
        starter::sys::tell(starter::cannotStart(o.language, utf8(program), exit.cause), title, true);
        return 1;
    }
    return static_cast<int>(exit.code);
}

}  // namespace

int wmain() { return start(); }
