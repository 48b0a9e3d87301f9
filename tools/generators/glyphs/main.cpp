// SPDX-License-Identifier: GPL-3.0-or-later
// glyphgen SOURCE OUTDIR: writes every BMP named in the glyph source into OUTDIR.
#include "tools/generators/glyphs/bitmap.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::filesystem::path& file, const std::string& bytes)
{
    // Write beside the target and rename, so a failed run leaves no half file
    // that the build would take as up to date.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: glyphgen SOURCE OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path source = argv[1];
        const std::filesystem::path outDir = argv[2];
        const auto glyphs = trig::glyphs::parseGlyphSource(readAll(source));
        for (const auto& g : glyphs)
            for (const auto& o : g.outputs) writeAll(outDir / o.file, trig::glyphs::encodeBmp(g.picture, o.background));
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
