// SPDX-License-Identifier: GPL-3.0-or-later
// The outbox: results kept there are delivered into the results folder
// exactly once, by two starts at the same time too, and a delivery cut
// short leaves nothing that passes for a delivered file.
#include "core/results/outbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "core/results/result_file.h"
#include "tests/core/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> contents(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    if (!fs::is_directory(folder)) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out[e.path().filename().string()] = s.str();
    }
    return out;
}

std::string resultText(int n) { return "{\"format\": \"trigger-trainer-result\", \"n\": " + std::to_string(n) + "}\n"; }

class Outbox : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(share); }
    // `n` results kept in the outbox; their names and texts.
    std::map<std::string, std::string> keep(int n)
    {
        for (int k = 0; k < n; ++k) trig::keepInOutbox(dir.path(), resultText(k), 1798000000 + k);
        return contents(outbox);
    }
    TempDir dir;
    fs::path outbox = dir / trig::kOutboxFolder;
    fs::path share = dir / "share";
};

TEST_F(Outbox, DeliversEachFileOnceAndEmptiesIt)
{
    const std::map<std::string, std::string> kept = keep(3);
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& [name, text] : kept) EXPECT_TRUE(trig::isResultFileName(name)) << name;
    const trig::Delivery d = trig::deliverOutbox(outbox, share);
    EXPECT_EQ(d.delivered, 3u);
    EXPECT_EQ(d.left, 0u);
    EXPECT_EQ(contents(share), kept);
    EXPECT_TRUE(contents(outbox).empty());
    // A second start finds nothing to do.
    EXPECT_EQ(trig::deliverOutbox(outbox, share).delivered, 0u);
    EXPECT_EQ(contents(share), kept);
}

TEST_F(Outbox, TwoStartsAtOnceDeliverEachFileOnce)
{
    const std::map<std::string, std::string> kept = keep(40);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Both started by one signal. Not std::latch: MinGW's libstdc++ 12
        // waits on it without a futex and can miss the last arrival.
        std::promise<void> go;
        const std::shared_future<void> start = go.get_future().share();
        trig::Delivery a, b;
        std::thread one([&] {
            start.wait();
            a = trig::deliverOutbox(outbox, share);
        });
        std::thread two([&] {
            start.wait();
            b = trig::deliverOutbox(outbox, share);
        });
        go.set_value();
        one.join();
        two.join();
        EXPECT_EQ(a.left + b.left, 0u);
        EXPECT_EQ(contents(share), kept);  // every file once, no part file
        EXPECT_TRUE(contents(outbox).empty());
        // Again from a full outbox: the files delivered count as delivered.
        for (const auto& [name, text] : kept) std::ofstream(outbox / name, std::ios::binary) << text;
    }
}

// A delivery that crashed after writing part of the copy: the part file is
// no delivered file, and the next start delivers it whole.
TEST_F(Outbox, APartFileLeftByACrashIsWrittenAfresh)
{
    const std::map<std::string, std::string> kept = keep(1);
    const std::string name = kept.begin()->first;
    std::ofstream(share / trig::partFileName(name), std::ios::binary) << "{\"format\": \"trig";
    const trig::Delivery d = trig::deliverOutbox(outbox, share);
    EXPECT_EQ(d.delivered, 1u);
    EXPECT_EQ(contents(share), kept);
    EXPECT_TRUE(contents(outbox).empty());
}

// A delivery whose copy cannot be flushed: the file stays in the outbox,
// nothing is left on the share, and a later start delivers it.
TEST_F(Outbox, AFailedDeliveryIsRetried)
{
    const std::map<std::string, std::string> kept = keep(2);
    trig::FileIo failing;
#ifdef _WIN32
    failing.sync = [](trig::File) {
        ::SetLastError(ERROR_NETNAME_DELETED);
        return false;
    };
#else
    failing.sync = [](int) {
        errno = EIO;
        return -1;
    };
#endif
    const trig::Delivery d = trig::deliverOutbox(outbox, share, failing);
    EXPECT_EQ(d.delivered, 0u);
    EXPECT_EQ(d.left, 2u);
    EXPECT_NE(d.error, 0);
    EXPECT_TRUE(contents(share).empty());
    EXPECT_EQ(contents(outbox), kept);
    EXPECT_EQ(trig::deliverOutbox(outbox, share).delivered, 2u);
    EXPECT_EQ(contents(share), kept);
    EXPECT_TRUE(contents(outbox).empty());
}

// A file delivered by a start cut short before it removed it here: removed
// now, the delivered one left as it is.
TEST_F(Outbox, AFileDeliveredBeforeIsRemovedHere)
{
    const std::map<std::string, std::string> kept = keep(1);
    const std::string name = kept.begin()->first;
    std::ofstream(share / name, std::ios::binary) << kept.begin()->second;
    EXPECT_EQ(trig::deliverOutbox(outbox, share).delivered, 1u);
    EXPECT_EQ(contents(share), kept);
    EXPECT_TRUE(contents(outbox).empty());
}

// Only the outbox's result files go; a folder that is not there is never made.
TEST_F(Outbox, OnlyResultFilesIntoAFolderThatIsThere)
{
    keep(1);
    std::ofstream(outbox / "notes.txt") << "mine";
    std::ofstream(outbox / ".20270101T000000Z-0000000000000000.json.part") << "half";
    EXPECT_EQ(trig::deliverOutbox(outbox, dir / "gone").left, 1u);
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(trig::deliverOutbox(outbox, share).delivered, 1u);
    EXPECT_EQ(contents(outbox).size(), 2u);
    EXPECT_EQ(contents(share).size(), 1u);
}

TEST(OutboxNames, AreTheResultFilesNames)
{
    EXPECT_TRUE(trig::isResultFileName(trig::resultFileName(1798000000, 0x3f9c0a7d5e21b846)));
    for (const char* other : {"", "notes.txt", ".20261226T061502Z-3f9c0a7d5e21b846.json.part",
                              "20261226T061502Z-3f9c0a7d5e21b846.json~", "20261226T061502Z-3F9C0A7D5E21B846.json",
                              "20261226X061502Z-3f9c0a7d5e21b846.json", "../1226T061502Z-3f9c0a7d5e21b846.json"})
        EXPECT_FALSE(trig::isResultFileName(other)) << other;
}

}  // namespace
