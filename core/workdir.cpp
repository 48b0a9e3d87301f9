// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workdir.h"

#include <algorithm>
#include <array>

#include "core/strings.h"
#include "core/text.h"

namespace trig::workdir {

namespace {

// Works out which files a working directory should receive and which must be left alone, touching
// no disk itself. sources picks the file to offer under each name, plan asks the look callback
// what stands there and lets decide choose a step, and recordAfter turns the outcome into the next
// record of copies. Manifests tie these together: they map a name to the digests known for it, and
// parseManifest and manifestText convert them from and to checksum lines.
bool isDigest(std::string_view s)
{
    return s.size() == 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

// A name Windows keeps for a device in every folder, with or without an extension.
bool isDeviceName(std::string_view component)
{
    // Cutting at the first dot makes "con.tar.gz" compare as "CON".
    std::string base(component.substr(0, component.find('.')));
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(plain.begin(), plain.end(), base) != plain.end()) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

bool isPlainComponent(std::string_view c)
{
    if (c.empty() || c == "." || c == "..") return false;
    // Windows drops a trailing dot or space, so the name would be another.
    if (c.back() == '.' || c.back() == ' ') return false;
    // The slash is absent from the refused characters because isPlainName has already split on it.
    // The unsigned cast keeps UTF-8 bytes from 0x80 up from turning negative and counting as
    // control characters.
    for (char ch : c) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || std::string_view("<>:\"\\|?*").find(ch) != std::string_view::npos) return false;
    }
    return !isDeviceName(c);
}

}  // namespace

bool Manifest::lists(const std::string& name, const Digest& digest) const
{
    const auto it = versions.find(name);
    return it != versions.end() && it->second.count(digest) > 0;
}

bool isPlainName(std::string_view name)
{
    if (name.empty()) return false;
    // A leading, trailing or doubled slash yields an empty component, which is refused, so
    // absolute paths such as "/a" fail here.
    while (true) {
        const std::size_t slash = name.find('/');
        if (!isPlainComponent(name.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        name = name.substr(slash + 1);
    }
}

Expected<Manifest> parseManifest(std::string_view text)
{
    Manifest manifest;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = trimmedRight(text.substr(0, end), "\r");
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The blank test must come first, since front() needs a non-empty line. "#" starts a
        // comment only in the first column.
        if (trimmed(line, " \t").empty() || line.front() == '#') continue;
        // sha256sum marks a file read as binary with "*" before its name.
        if (line.size() < 67 || !isDigest(line.substr(0, 64)) || line[64] != ' ' || (line[65] != ' ' && line[65] != '*'))
            return unexpected(arg("line %1: not \"<SHA-256>  <name>\"", {std::to_string(number)}));
        // 64 digits and two separator characters precede the name; the minimum length of 67 leaves
        // it at least one character.
        const std::string_view name = line.substr(66);
        if (!isPlainName(name))
            return unexpected(arg("line %1: \"%2\" is not a plain relative name", {std::to_string(number), name}));
        manifest.add(std::string(name), std::string(line.substr(0, 64)));
    }
    return manifest;
}

// The heading must be a single line: only its start gets the "#" that makes parseManifest skip it.
std::string manifestText(const Manifest& manifest, std::string_view heading)
{
    std::string out;
    if (!heading.empty()) out.append("# ").append(heading).append("\n");
    for (const auto& [name, digests] : manifest.versions)
        for (const Digest& d : digests) out.append(d).append("  ").append(name).append("\n");
    return out;
}

std::vector<Source> sources(const std::vector<Source>& installed, const std::vector<Source>& classFiles)
{
    // Without the class catalogue among them, the class files are ignored altogether and the
    // installed ones stand.
    const bool classUsable = std::any_of(classFiles.begin(), classFiles.end(),
                                         [](const Source& s) { return s.name == kClassCatalogue; });
    std::vector<Source> out = installed;
    if (!classUsable) return out;
    // Only names already installed are replaced, so a class file without an installed counterpart
    // is not added, and the order stays that of the installed list.
    for (Source& s : out)
        for (const Source& c : classFiles)
            if (c.name == s.name && std::find(std::begin(kClassFiles), std::end(kClassFiles), s.name) != std::end(kClassFiles))
                s = c;
    return out;
}

Decision decide(const Source& source, const Found& found, const Manifest& shipped, const Manifest& copied)
{
    switch (found.kind) {
    case Found::Nothing:
        return {Step::Copy, "missing"};
    case Found::Other:
        return {Step::Keep, "not a file that can be read"};
    case Found::File:
        break;
    }
    // Equality is tested first so that a current file is not copied again, even when a manifest
    // lists its digest. A digest in either manifest marks an unedited earlier copy that may be
    // replaced; one that matches nothing is kept.
    if (found.digest == source.digest) return {Step::UpToDate, "up to date"};
    if (shipped.lists(source.name, found.digest)) return {Step::Copy, "a version shipped earlier"};
    if (copied.lists(source.name, found.digest)) return {Step::Copy, "the last copy made"};
    return {Step::Keep, "the user's own"};
}

std::vector<Action> plan(const std::vector<Source>& sources, const std::function<Found(const std::string&)>& look,
                         const Manifest& shipped, const Manifest& copied)
{
    std::vector<Action> actions;
    actions.reserve(sources.size());
    for (const Source& s : sources) {
        Found found = look(s.name);
        const Decision decision = decide(s, found, shipped, copied);
        // The found state is moved only now, after decide has read it.
        actions.push_back({s, std::move(found), decision});
    }
    return actions;
}

Manifest recordAfter(const Manifest& copied, const std::vector<Action>& actions,
                     const std::function<bool(const Action&)>& done)
{
    Manifest record = copied;
    for (const Action& a : actions) {
        // The callback is asked only about planned copies. A failed copy keeps the older entry, so
        // the file still in place can be recognised on the next run.
        const bool isCopy = a.decision.step == Step::UpToDate || (a.decision.step == Step::Copy && done(a));
        // The assignment drops earlier digests of that name, leaving just the current one.
        if (isCopy) record.versions[a.source.name] = {a.source.digest};
    }
    return record;
}

}  // namespace trig::workdir
