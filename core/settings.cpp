// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include <fstream>
#include <sstream>

#include "core/files/platform.h"
#include "core/strings.h"

namespace trig {

namespace {

// Blanks around a key or a value; a line's CR goes at its end only.
std::string_view settingTrimmed(std::string_view s) { return trimmedRight(trimmedLeft(s, " \t"), " \t\r"); }

}  // namespace

std::filesystem::path configFile()
{
    const std::optional<std::string> env = platform::environment("TRIGGER_TRAINER_CONF");
    return env && !env->empty() ? platform::pathFromUtf8(*env) : platform::configurationFile();
}

std::optional<std::string> configValue(std::string_view text, std::string_view key)
{
    std::optional<std::string> found;
    // Notepad may begin a file saved as UTF-8 with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = settingTrimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || settingTrimmed(line.substr(0, eq)) != key) continue;
        const std::string_view value = settingTrimmed(line.substr(eq + 1));
        if (value.empty()) found.reset();
        else found = std::string(value);
    }
    return found;
}

std::optional<std::string> configSetting(std::string_view key)
{
    std::ifstream in(configFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // A configuration is a few lines; a larger file is not read whole.
    char buf[4096];
    std::size_t total = 0;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.write(buf, in.gcount());
        total += static_cast<std::size_t>(in.gcount());
        if (total > 64 * 1024) break;
    }
    return configValue(text.str(), key);
}

ResultsFolder defaultResultsFolder()
{
    const std::optional<std::string> env = platform::environment("TRIGGER_TRAINER_RESULTS");
    if (env && !env->empty()) return {platform::pathFromUtf8(*env), "TRIGGER_TRAINER_RESULTS"};
    if (std::optional<std::string> v = configSetting("results")) return {platform::pathFromUtf8(*v), configFile().string()};
    return {kResultsFolder, ""};
}

}  // namespace trig
