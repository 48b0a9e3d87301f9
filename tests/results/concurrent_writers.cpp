// SPDX-License-Identifier: GPL-3.0-or-later
// Many runs finishing at once into one results folder, none with a lock:
// N writer processes, let go together, each write one result file through
// the program's writer while a reader process lists and reads the folder
// as the register does. Every file the reader sees must be whole; at the
// end the folder holds N whole, distinct files and no part file.
// Usage: concurrent_writers [N]   (exit status 0 when all holds)
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/results/result_file.h"

namespace fs = std::filesystem;

namespace {

// Writer i's text: large enough that a partial file would be caught.
std::string textOf(int i)
{
    trig::RunResult r;
    r.student = "Писатель " + std::to_string(i);
    r.exercise = "JK/RS";
    r.record = 1 + i % 40;
    r.finished = i % 3 != 0;
    r.stage = r.finished ? 5 : 2;
    r.started = 1798265702;
    r.ended = 1798265702 + i;
    r.host = std::string(64 * 1024 + i, 'h');
    r.login = "student";
    return trig::resultJson(r);
}

// The writer a text names, or -1 when it is no writer's whole text.
int writerOf(const std::string& text)
{
    const std::string key = "\"student\": \"Писатель ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    const int i = std::atoi(text.c_str() + at + key.size());
    return text == textOf(i) ? i : -1;
}

std::string contents(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the register reads: names not starting with "." and ending in ".json".
std::vector<std::string> resultNames(const fs::path& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n[0] != '.' && n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
    }
    ::closedir(d);
    return names;
}

// The reader: reads every result file it finds until `stop` closes; exits
// with the number of partial files it saw (capped), printing its counts.
[[noreturn]] void reader(const fs::path& folder, int stop)
{
    long reads = 0, passes = 0;
    int partial = 0;
    for (;;) {
        pollfd p{stop, POLLIN, 0};
        const bool last = ::poll(&p, 1, 0) > 0;  // the writers are done: one more pass
        for (const std::string& n : resultNames(folder)) {
            const std::string text = contents(folder / n);
            ++reads;
            if (writerOf(text) < 0) {
                if (partial < 5) std::fprintf(stderr, "partial file seen: %s (%zu bytes)\n", n.c_str(), text.size());
                ++partial;
            }
        }
        ++passes;
        if (last) break;
    }
    std::printf("reader: %ld passes, %ld files read while the writers ran, %d partial\n", passes, reads, partial);
    std::fflush(stdout);
    ::_exit(partial > 100 ? 100 : partial);
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 200;
    char scratch[] = "/tmp/concurrent-writers-XXXXXX";
    if (!::mkdtemp(scratch)) return 2;
    // Missing at first: the writers make it among themselves.
    const fs::path folder = fs::path(scratch) / "results";
    int failures = 0;

    int go[2], stop[2];
    if (::pipe(go) != 0 || ::pipe(stop) != 0) return 2;
    const pid_t readerPid = ::fork();
    if (readerPid == 0) {
        ::close(go[1]);
        ::close(stop[1]);
        char c;
        [[maybe_unused]] const ssize_t started = ::read(go[0], &c, 1);  // let go with the writers
        reader(folder, stop[0]);
    }
    std::vector<pid_t> writers;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("fork");
            ++failures;
            break;
        }
        if (pid == 0) {
            ::close(go[1]);
            ::close(stop[1]);
            const std::string text = textOf(i);
            char c;
            [[maybe_unused]] const ssize_t started = ::read(go[0], &c, 1);  // blocks until all are made
            // The bytes go out in small pieces with pauses between, as on a
            // slow share, so that a file visible before it is whole would be
            // seen; everything else is the writer's own.
            trig::FileIo slow;
            slow.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
                const ssize_t n = ::write(fd, data, size < 1024 ? size : 1024);
                ::usleep(300);
                return n;
            };
            try {
                trig::writeResultFile(folder, text, std::time(nullptr), slow);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "writer %d: %s\n", i, e.what());
                ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    ::close(go[1]);  // every writer and the reader go now
    for (const pid_t pid : writers) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    ::close(stop[1]);
    int status = 0;
    ::waitpid(readerPid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the reader saw partial files\n");
        ++failures;
    }

    // N whole, distinct files; nothing else.
    std::set<int> seen;
    std::size_t others = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() < 5 || name[0] == '.' || name.compare(name.size() - 5, 5, ".json") != 0) {
            std::fprintf(stderr, "left in the folder: %s\n", name.c_str());
            ++others;
            continue;
        }
        const int i = writerOf(contents(e.path()));
        if (i < 0 || !seen.insert(i).second) {
            std::fprintf(stderr, "not a whole file of a writer of its own: %s\n", name.c_str());
            ++failures;
        }
    }
    if (static_cast<int>(seen.size()) != n) {
        std::fprintf(stderr, "%zu whole files of %d writers\n", seen.size(), n);
        ++failures;
    }
    if (others) ++failures;
    fs::remove_all(scratch);
    if (failures) return 1;
    std::printf("%d writers: %d whole, distinct result files, no part file left\n", n, n);
    return 0;
}
