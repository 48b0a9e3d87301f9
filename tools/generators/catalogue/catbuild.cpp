// SPDX-License-Identifier: GPL-3.0-or-later
// catbuild SOURCE OUTDIR REPORT: proves and writes the exercise catalogue.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/generators/catalogue/builder.h"

// Turns one exercise source into the record files and a report that goes both to standard output
// and to a file. Building and proving finish before writeCatalogueFiles is called, so a BuildError
// there means that nothing gets written. A wrong argument count returns 2 and a caught exception
// returns 1.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: catbuild SOURCE OUTDIR REPORT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw trig::catalogue::BuildError(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const auto catalogue = trig::catalogue::buildCatalogue(trig::catalogue::parseSource(text.str()));
        const std::string rep = trig::catalogue::report(catalogue);
        std::cout << rep;
        trig::catalogue::writeCatalogueFiles(catalogue, argv[2]);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << rep;
        // Testing after the insertion catches a failed open as well.
        if (!out) throw trig::catalogue::BuildError(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
