// SPDX-License-Identifier: GPL-3.0-or-later
// helpgen SOURCE OUTPUT [WORKDIR]: writes the help source (UTF-8 markup) as
// RTF in code page 1251, other characters as Unicode escapes; its data
// directives (help_data.h) are expanded from the data files in WORKDIR.
#include "tools/generators/helpgen/help_data.h"
#include "tools/generators/helpgen/help_markup.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: helpgen SOURCE OUTPUT [WORKDIR]\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error("cannot open");
        std::ostringstream text;
        text << in.rdbuf();
        std::string markup = text.str();
        if (trig::help::hasDirectives(markup)) {
            if (argc != 4) throw std::runtime_error("data directives need the working directory");
            markup = trig::help::expandDirectives(markup, argv[3]);
        }
        const std::string rtf = trig::help::toRtf(trig::help::parseMarkup(markup));

        // Write beside the target and rename, so a failed run leaves no half
        // file that the build would take as up to date.
        const std::filesystem::path out = argv[2];
        const std::filesystem::path tmp = out.string() + ".tmp";
        {
            std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
            file.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
            if (!file.flush()) throw std::runtime_error("cannot write " + tmp.string());
        }
        std::filesystem::rename(tmp, out);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
