// SPDX-License-Identifier: GPL-3.0-or-later
// What the build makes for the Windows package: the manifest lists every
// file of the working directory as built and every version shipped before;
// the bytes built now are recorded for the next upgrade; the icon holds
// every size as a PNG Windows reads.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/workdir.h"

namespace wd = trig::workdir;
namespace fs = std::filesystem;

namespace {

// The first folder holds what the build made: the file list, the manifest and the icon. The list
// of shipped versions is read from the source tree, because it is kept by hand between builds.
const fs::path kWindows = TRAINER_WINDOWS_DIR;
const fs::path kShipped = fs::path(TRAINER_SOURCE_DIR) / "packaging/windows/shipped.txt";

// Binary mode keeps line ends as they are, which the digests and the icon's offsets depend on. A
// file that cannot be opened reads as an empty string without any failure here.
std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

wd::Manifest manifestOf(const fs::path& p)
{
    const trig::Expected<wd::Manifest> m = wd::parseManifest(bytesOf(p));
    // EXPECT rather than ASSERT, since a function returning a value cannot use ASSERT. After a
    // parse error the caller goes on with an empty manifest, and its own lookups then fail too.
    EXPECT_TRUE(m) << p << ": " << m.error();
    return m.value_or(wd::Manifest{});
}

struct DataFile {
    std::string name;
    fs::path file;
    // SHA-256 of the file's bytes as 64 lower-case hex digits, the form the manifest is searched
    // by.
    std::string digest;
};

// The working directory's files as the build lists them for the package.
std::vector<DataFile> dataFiles()
{
    std::vector<DataFile> out;
    std::istringstream list(bytesOf(kWindows / "data-files.txt"));
    std::string line;
    while (std::getline(list, line)) {
        // A line is the name, a tab and the file's path. A line without a tab fails the test, but
        // the remaining lines are still read.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "data-files.txt: " << line;
            continue;
        }
        const fs::path file = line.substr(tab + 1);
        const std::string bytes = bytesOf(file);
        // The length is passed explicitly, so zero bytes inside a bitmap do not cut the data
        // short.
        const QByteArray sum = QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                        QCryptographicHash::Sha256);
        out.push_back({line.substr(0, tab), file, sum.toHex().toStdString()});
    }
    return out;
}

TEST(WindowsManifest, TheDataFilesAreTheWorkingDirectorysFilesByTheirNames)
{
    const std::vector<DataFile> files = dataFiles();
    // Without this floor an empty list would pass the loop below with nothing checked.
    ASSERT_GE(files.size(), 20u);
    for (const DataFile& f : files) {
        EXPECT_TRUE(wd::isPlainName(f.name)) << f.name;
        // The generic form has forward slashes on Windows too, so a file in a subfolder compares
        // as en/HelpPTP.rtf.
        EXPECT_EQ(fs::relative(f.file, TRAINER_WORKDIR).generic_string(), f.name);
        EXPECT_TRUE(fs::is_regular_file(f.file)) << f.file;
    }
    for (const char* name : {"TriggersInf.dat", "TriggerPTP.dat", "TriggerBaseMP.dat", "HelpPTP.rtf", "en/HelpPTP.rtf",
                             "Star.bmp"})
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const DataFile& f) { return f.name == name; })) << name;
}

TEST(WindowsManifest, ListsEveryBuiltFileAndEveryShippedVersion)
{
    const wd::Manifest manifest = manifestOf(kWindows / "manifest.txt");
    for (const DataFile& f : dataFiles()) EXPECT_TRUE(manifest.lists(f.name, f.digest)) << f.name << " " << f.digest;
    const wd::Manifest shipped = manifestOf(kShipped);
    // The check runs one way: the built manifest may list more than the shipped versions, such as
    // bytes built just now.
    for (const auto& [name, digests] : shipped.versions)
        for (const std::string& d : digests) EXPECT_TRUE(manifest.lists(name, d)) << name << " " << d;
}

TEST(WindowsManifest, BuiltFilesAreRecorded)
{
    // Once shipped, these bytes must be known to every later version, or
    // an upgrade would take a user's untouched copy for his own and keep it.
    const wd::Manifest shipped = manifestOf(kShipped);
    for (const DataFile& f : dataFiles())
        EXPECT_TRUE(shipped.lists(f.name, f.digest))
            << f.name << " as built (" << f.digest << ") is in no version listed in packaging/windows/shipped.txt: "
            << "run scripts/windows-package --record and commit the file";
}

// Reads two bytes, low byte first: 20 01 in hex gives 32 + 256 = 288. The casts keep bytes from 80
// up from turning negative. Nothing is checked against the string's end, so callers must make sure
// that at + 1 lies inside it.
unsigned word(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
unsigned dword(const std::string& b, std::size_t at) { return word(b, at) | word(b, at + 2) << 16; }

TEST(WindowsIcon, HoldsEverySizeAsAPng)
{
    const std::string ico = bytesOf(kWindows / "trigger-trainer.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(word(ico, 0), 0u);
    EXPECT_EQ(word(ico, 2), 1u);  // an icon
    const unsigned count = word(ico, 4);
    ASSERT_GE(ico.size(), 6 + 16 * count);
    std::vector<int> sizes;
    // Six bytes of header and 16 for each entry come before the first image: with seven images it
    // starts at 6 + 112 = 118.
    std::size_t end = 6 + 16 * count;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        // The side is stored in one byte, which cannot hold 256, so the format writes 0 for it.
        const int side = static_cast<unsigned char>(ico[e]) == 0 ? 256 : static_cast<unsigned char>(ico[e]);
        EXPECT_EQ(static_cast<unsigned char>(ico[e + 1]), static_cast<unsigned char>(ico[e])) << "square";
        EXPECT_EQ(word(ico, e + 4), 1u);
        EXPECT_EQ(word(ico, e + 6), 32u);
        const unsigned size = dword(ico, e + 8), offset = dword(ico, e + 12);
        // Each image must start where the one before it ended, so a gap or an overlap between
        // images fails here.
        ASSERT_EQ(offset, end) << "images follow each other";
        ASSERT_LE(offset + size, ico.size());
        end = offset + size;
        // Naming the format stops Qt from trying others: data that is not a PNG gives a null
        // image, whose width of 0 fails the next check.
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(ico.data()) + offset,
                                              static_cast<int>(size), "PNG");
        EXPECT_EQ(image.width(), side);
        EXPECT_EQ(image.height(), side);
        // Drawn on a transparent square: the corner shows through.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
        sizes.push_back(side);
    }
    // No bytes may follow the last image.
    EXPECT_EQ(end, ico.size());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
