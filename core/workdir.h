// SPDX-License-Identifier: GPL-3.0-or-later
// A user's working directory filled with copies of the installed files,
// where links are not to be had (Windows lets only administrators make
// them): which file to copy, from where, and which to leave alone. A file
// there is ours to refresh when it is missing, when its bytes are those of
// a version the installation lists as shipped, or when they are those of
// the last copy the starter made; anything else under an installed name is
// the user's and is kept.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

namespace trig::workdir {

// The SHA-256 of a file's bytes as 64 lower-case hex digits.
using Digest = std::string;

// Per installed file ('/'-separated, relative to the data folder, as
// "en/HelpPTP.rtf"), the digests of every version of it ever shipped.
// Also the form of the starter's record of the copies it made.
struct Manifest {
    std::map<std::string, std::set<Digest>> versions;

    bool lists(const std::string& name, const Digest& digest) const;
    void add(const std::string& name, const Digest& digest) { versions[name].insert(digest); }
};

// Lines "<digest>  <name>" as sha256sum writes them; blank lines and lines
// starting with "#" are skipped. A name may be listed on several lines, one
// per version. A malformed line is a reason, with its number.
Expected<Manifest> parseManifest(std::string_view text);
// The manifest as text that parseManifest reads back: names in order, each
// name's digests in order, one line each.
std::string manifestText(const Manifest& manifest, std::string_view heading = {});

// Whether `name` is a relative path of plain components, '/'-separated: no
// empty, "." or ".." component, no drive, backslash or character that a
// Windows file name cannot hold.
bool isPlainName(std::string_view name);

// The catalogue and reference tables, which a class directory may give
// instead of the installed ones.
inline constexpr const char* kClassFiles[] = {"TriggersInf.dat", "TriggerPTP.dat", "TriggerBaseMP.dat"};
// The file of a class directory without which it gives nothing.
inline constexpr const char* kClassCatalogue = "TriggersInf.dat";

// A file the working directory takes: its name there, the file it is
// copied from and that file's digest.
struct Source {
    std::string name;
    std::string from;
    Digest digest;
    bool operator==(const Source&) const = default;
};

// The files to put into the working directory: every installed one, with a
// class directory's catalogue files in place of the installed ones of the
// same names, where the class has its catalogue (TriggersInf.dat); without
// it the class gives nothing. `classFiles` holds what the class directory
// has of kClassFiles.
std::vector<Source> sources(const std::vector<Source>& installed, const std::vector<Source>& classFiles);

// What stands in the working directory under a name.
struct Found {
    enum Kind {
        Nothing,  // no file, nor anything else
        File,     // a file whose bytes were read: `digest`
        Other,    // a folder, a device, or a file that cannot be read
    } kind = Nothing;
    Digest digest;
};

enum class Step {
    Copy,      // missing, or ours and of other bytes: copied afresh
    UpToDate,  // already the bytes to be copied
    Keep,      // the user's own, or not a file: left alone
};

struct Decision {
    Step step;
    const char* why;  // for a log: which rule decided
};

// The decision for one file, from what stands there, the shipped versions
// and the record of the last copies.
Decision decide(const Source& source, const Found& found, const Manifest& shipped, const Manifest& copied);

struct Action {
    Source source;
    Found found;
    Decision decision;
};
// The decision for every source, in their order; `look` says what stands
// under a name.
std::vector<Action> plan(const std::vector<Source>& sources, const std::function<Found(const std::string&)>& look,
                         const Manifest& shipped, const Manifest& copied);

// The record to keep after the actions were carried out: `copied` with the
// digest of each file now a copy (copied, or found up to date). `done`
// says whether an action's copy was made.
Manifest recordAfter(const Manifest& copied, const std::vector<Action>& actions,
                     const std::function<bool(const Action&)>& done);

}  // namespace trig::workdir
