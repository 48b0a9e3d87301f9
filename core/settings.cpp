// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace {

// Blanks around a key or a value; a line's CR goes at its end only.
std::string_view settingTrimmed(std::string_view s) { return trimmedRight(trimmedLeft(s, " \t"), " \t\r"); }

}  // namespace

// The path is worked out anew at each call. A variable set to an empty string counts as unset, so
// the platform's own file is used then.
std::filesystem::path configFile()
{
    const std::optional<std::string> env = platform::environment("TRIGGER_TRAINER_CONF");
    return env && !env->empty() ? platform::pathFromUtf8(*env) : platform::configurationFile();
}

// Walks the text once, line by line, keeping the last value seen. The key is compared exactly, so
// its case matters, and the caller's key must carry no blanks around it.
std::optional<std::string> configValue(std::string_view text, std::string_view key)
{
    std::optional<std::string> found;
    // Notepad may begin a file saved as UTF-8 with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = settingTrimmed(text.substr(0, end));
        // The last line may have no newline: substr(0, npos) has then taken the whole rest, and
        // emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        // Only the first "=" splits the line, so a value may itself hold "=": "results=/srv/a=b"
        // gives "/srv/a=b".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || settingTrimmed(line.substr(0, eq)) != key) continue;
        const std::string_view value = settingTrimmed(line.substr(eq + 1));
        // An empty value cancels an earlier one: "results=/a" followed by "results=" yields
        // nothing, and the caller falls back to its default.
        if (value.empty()) found.reset();
        else found = std::string(value);
    }
    return found;
}

Expected<std::string> readConfigText(const std::filesystem::path& file)
{
    Expected<std::string, platform::ReadFailure> text = platform::readRegularFile(file, kMaxConfigBytes);
    if (!text) {
        switch (text.error().kind) {
        case platform::ReadFailure::NotRegular:
            return unexpected(translate("Settings", "не обычный файл (устройство или канал)"));
        case platform::ReadFailure::TooLarge:
            return unexpected(arg(translate("Settings", "файл больше %1 КБ: это не файл настроек"),
                                  {static_cast<long long>(kMaxConfigBytes / 1024)}));
        case platform::ReadFailure::Error: break;
        }
        // A missing file is a valid, empty configuration, not a failure; the other read errors are
        // reported with their cause.
        if (platform::faultOf(text.error().error) == platform::Fault::Missing) return std::string();
        return unexpected(fileErrorCause(text.error().error, FileAccess::Read));
    }
    if (text->find('\0') != std::string::npos)
        return unexpected(translate("Settings", "в файле нулевой байт: это не текст"));
    return std::move(*text);
}

std::optional<std::string> configSetting(std::string_view key)
{
    // The reason for a failed read is dropped here, so a caller who must show it has to call
    // readConfigText itself.
    const Expected<std::string> text = readConfigText(configFile());
    if (!text) return std::nullopt;
    return configValue(*text, key);
}

ResultsFolder defaultResultsFolder()
{
    // The first source with a value wins, and the second member records which one it was, so that
    // a message can name it.
    const std::optional<std::string> env = platform::environment("TRIGGER_TRAINER_RESULTS");
    if (env && !env->empty()) return {platform::pathFromUtf8(*env), "TRIGGER_TRAINER_RESULTS"};
    if (std::optional<std::string> v = configSetting("results")) return {platform::pathFromUtf8(*v), configFile().string()};
    return {kResultsFolder, ""};
}

}  // namespace trig
