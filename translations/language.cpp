// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <optional>

#include "core/files/platform.h"
#include "core/text.h"

namespace i18n {

namespace {

// Listing and loading both build their paths from this directory and the prefix below, so the two
// constants must match the names the .qm files are compiled in under.
const QString kResources = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("trigger-trainer_");

// The translation of the run; it lives as long as the program.
QTranslator& translation()
{
    static QTranslator* t = new QTranslator;
    return *t;
}

// Handed to the core as a plain function, so it reaches the translator through translation(). An
// empty answer becomes nullopt, which marks a text without a translation.
std::optional<std::string> lookUp(const char* context, const char* source)
{
    const QString text = translation().translate(context, source);
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

std::vector<std::string> availableLanguages()
{
    std::vector<std::string> codes{"ru"};
    const QStringList files = QDir(kResources).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        // The 3 is the length of ".qm": "trigger-trainer_en.qm" has 21 characters and the prefix
        // 16, which leaves 2, "en".
        const std::string code = f.mid(kPrefix.size(), f.size() - kPrefix.size() - 3).toStdString();
        // Russian is already in the list, so a file for it must not add it twice.
        if (trig::isLanguageCode(code) && code != "ru") codes.push_back(code);
    }
    return codes;
}

bool installLanguage(const std::string& code, QCoreApplication* app)
{
    if (code == "ru") {
        trig::setLanguage("ru", nullptr);
        // Back from another language: the toolkit's lookups answer Russian too.
        if (app) QCoreApplication::removeTranslator(&translation());
        return true;
    }
    // The code is checked before it becomes part of a file name.
    if (!trig::isLanguageCode(code) ||
        !translation().load(kPrefix + QString::fromStdString(code), kResources, QString(), QStringLiteral(".qm"))) {
        // A failed load has already emptied the shared translator, so the earlier language can't
        // stay. The call goes one level deep, since "ru" returns above.
        installLanguage("ru", app);
        return false;
    }
    trig::setLanguage(code, &lookUp);
    if (app) QCoreApplication::installTranslator(&translation());
    return true;
}

void installAskedLanguage(int argc, char** argv, QCoreApplication* app, const char* program, const char* configured)
{
    installAskedLanguage(std::vector<std::string>(argv, argv + argc), app, program, configured);
}

void installAskedLanguage(const std::vector<std::string>& words, QCoreApplication* app, const char* program,
                          const char* configured)
{
    // Drops the program's name; an empty list has none to skip.
    const std::vector<std::string> args(words.begin() + (words.empty() ? 0 : 1), words.end());
    const std::optional<std::string> variable = trig::platform::environment(trig::kLanguageVariable);
    // A variable set to nothing counts as unset. The pointer may point into `variable`, which must
    // outlive its use below.
    const char* environment = variable && !variable->empty() ? variable->c_str() : configured;
    const std::string asked = trig::askedLanguage(args, environment);
    if (installLanguage(asked, app)) return;
    std::string known;
    for (const std::string& c : availableLanguages()) known += (known.empty() ? "" : ", ") + c;
    std::fprintf(stderr, "%s: no interface language \"%s\" (there are: %s); the interface stays Russian\n", program,
                 asked.c_str(), known.c_str());
    installLanguage("ru", app);
}

}  // namespace i18n
