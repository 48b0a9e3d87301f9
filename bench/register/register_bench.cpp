// SPDX-License-Identifier: GPL-3.0-or-later
// A department's year for the class register: generates result files (by
// default 100,000, in a folder per lab computer and month, one in a
// thousand damaged) and reads them as trainer-class does, in a child
// process of its own so that its peak memory is the reader's alone.
// Prints the files, the seconds the reading took and the peak RSS.
//
// Usage: register_bench [files] [folder]   (the folder is kept when given)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/commands/register/classbook.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"

namespace fs = std::filesystem;

namespace {

// The sizes of these three lists, 14, 8 and 9, are repeated as remainders in generate(); change
// them together.
const char* const kSurnames[] = {"Иванов", "Петрова", "Сидоров", "Кузнецова", "Смирнов", "Попова", "Васильев",
                                 "Соколова", "Михайлов", "Новикова", "Фёдоров", "Морозова", "Волков", "Алексеева"};
const char* const kNames[] = {"Иван", "Анна", "Пётр", "Мария", "Сергей", "Ольга", "Дмитрий", "Елена"};
const char* const kExercises[] = {"JK/D", "JK/RS", "CJK/CRS", "R/T", "J*K*/D", "RS/JK", "CD/CJK", "T/D", "D/T"};

void generate(const fs::path& root, int count)
{
    // A fixed seed, so that repeated runs of one build read the same data.
    std::mt19937 random(20261226);
    for (int i = 0; i < count; ++i) {
        // The machine changes with every file and the month after every 60: file 0 goes to
        // lab-0/2026-1, file 59 to lab-59/2026-1, file 60 to lab-0/2026-2. The pairs repeat after
        // 60 * 12 = 720 files, so the first 720 create every folder the later ones need.
        const int machine = i % 60;
        const int month = 1 + (i / 60) % 12;
        const fs::path dir = root / ("lab-" + std::to_string(machine)) / ("2026-" + std::to_string(month));
        if (i < 60 * 12) fs::create_directories(dir);
        // The name takes 38 characters and the terminating zero. Its 16 hex digits come from two
        // 32-bit draws, which keep files of the same second apart.
        char name[64];
        std::snprintf(name, sizeof name, "2026%02d%02dT%02d%02d%02dZ-%016llx.json", month, 1 + i % 28, i % 24,
                      i % 60, (i / 7) % 60, static_cast<unsigned long long>(random()) << 32 | random());
        // About three runs in four are finished, and those are at stage 5; an unfinished one may
        // be at any stage from 1 to 5.
        const bool finished = random() % 4 != 0;
        const int stage = finished ? 5 : 1 + static_cast<int>(random() % 5);
        std::string seconds;
        // Stages up to `stage` get a time from 30.5 to 629.5, the later ones null: stage 3 gives
        // three numbers and two nulls.
        for (int k = 0; k < 5; ++k)
            seconds += (k ? "," : "") + (k < stage ? std::to_string(30 + random() % 600) + ".5" : std::string("null"));
        std::string text = "{\n  \"format\": \"trigger-trainer-result\",\n  \"format_version\": 1,\n"
                           "  \"student\": \"" +
                           std::string(kSurnames[random() % 14]) + " " + kNames[random() % 8] +
                           "\",\n  \"exercise\": \"" + kExercises[random() % 9] + "\",\n  \"record\": " +
                           std::to_string(1 + random() % 150) + ",\n  \"finished\": " + (finished ? "true" : "false") +
                           ",\n  \"stage\": " + std::to_string(stage) + ",\n  \"started\": \"2026-" +
                           (month < 10 ? "0" : "") + std::to_string(month) +
                           "-11T09:15:02+03:00\",\n  \"ended\": \"2026-12-11T09:41:10+03:00\",\n  \"mistakes\": [" +
                           std::to_string(random() % 4) + ", " + std::to_string(random() % 6) + ", " +
                           std::to_string(random() % 5) + ", " + std::to_string(random() % 3) +
                           "],\n  \"stage_seconds\": [" + seconds + "],\n  \"variants\": " +
                           std::to_string(random() % 4) +
                           ",\n  \"program_version\": \"1.0.0\",\n  \"host\": \"lab-" + std::to_string(machine) +
                           "\",\n  \"login\": \"student\"\n}\n";
        // Files 999, 1999 and so on lose their second half, so their JSON never closes.
        if (i % 1000 == 999) text.resize(text.size() / 2);  // cut short
        std::ofstream(dir / name, std::ios::binary) << text;
    }
}

// The process's peak resident memory so far (VmHWM).
double peakMiB()
{
    // The value follows the six characters of "VmHWM:" in kB; atof skips the blanks and stops at
    // the unit. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool keep = argc > 2;
    // The process number keeps the temporary folders of simultaneous runs apart.
    const fs::path root = keep ? fs::path(argv[2]) : fs::temp_directory_path() / ("register-bench-" + std::to_string(::getpid()));
    // A given folder that already exists is read as it stands, and the file count is then ignored;
    // this allows one set to be generated once and measured repeatedly.
    if (!keep || !fs::exists(root)) {
        const auto t = std::chrono::steady_clock::now();
        generate(root, count);
        std::printf("generated %d files in %.2f s into %s\n", count, seconds(t), root.c_str());
    }
    // Text still buffered at the fork would be copied into the child and printed a second time by
    // its own flush.
    std::fflush(stdout);

    const pid_t child = ::fork();
    if (child == 0) {
        // The peak so far is the generator's; the reader's starts here.
        std::ofstream("/proc/self/clear_refs") << "5";
        const auto t = std::chrono::steady_clock::now();
        const classreg::Gathered g = classreg::gather({root});
        const double read = seconds(t);
        // Taken before sorting and formatting, so that it covers gather() alone; the peak printed
        // last covers those steps too.
        const double readPeak = peakMiB();
        const auto runs = classreg::select(g.runs, {}, classreg::SortBy::Name);
        // The table goes to a string, which keeps the terminal's speed out of the time.
        std::ostringstream text;
        classreg::table(text, runs);
        const std::string table = text.str();
        const double all = seconds(t);
        std::printf("read %zu runs, %zu skipped, in %.2f s, peak RSS %.1f MiB (%zu bytes a row); "
                    "with sorting and the terminal table %.2f s, peak RSS %.1f MiB\n",
                    g.runs.size(), g.skipped.size(), read, readPeak, sizeof(classreg::Run), all, peakMiB());
        // _exit does not flush stdio buffers, so the line above would be lost without this.
        std::fflush(stdout);
        ::_exit(table.empty() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only after the child has ended, since it reads these files. A folder named on the command
    // line stays.
    if (!keep) fs::remove_all(root);
    // Passes on the child's exit code, 1 for an empty table; a child ended by a signal also gives
    // 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
