// SPDX-License-Identifier: GPL-3.0-or-later
// The register written out: a terminal table, CSV for spreadsheets and one
// printable HTML page with its charts. Each is written to the stream as it
// is made, a row or a section at a time, never held whole.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands/register/run.h"
#include "tools/commands/register/scan.h"

namespace classreg {

// One row per run, columns aligned, then a count line (with the files
// skipped, listed elsewhere). Control characters never reach the terminal:
// the parser refuses them.
void table(std::ostream& out, const std::vector<const Run*>& runs, std::size_t skipped = 0);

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
};
// The page: summary, the three charts, a section per student and one per
// exercise, the skipped files. Every text from a file is escaped.
void html(std::ostream& out, const std::vector<const Run*>& runs, const PageFacts& facts);

}  // namespace classreg
