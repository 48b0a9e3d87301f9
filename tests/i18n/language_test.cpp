// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/text.h"
#include "tests/support/system.h"
#include "translations/language.h"

namespace {

// Checks how the interface language is chosen and how texts are then translated. The first two
// tests pass everything in by hand: option lists with an environment value for the choice,
// templates with arguments for the placeholders. The fixture's tests install a language on the
// process's one QCoreApplication and compare what trig::translate and Qt's own translate give for
// the same source text. The installed language outlives a test, so the fixture puts Russian back
// after each, and both of its tests count on starting in Russian.
struct Asked {
    std::vector<std::string> args;
    const char* environment;
    const char* expected;
};

TEST(Language, AskedByOptionBeforeEnvironmentNeverByLocale)
{
    // The desktop's locale is not consulted, whatever it says.
    testsupport::setVariable("LANG", "en_US.UTF-8");
    // LC_ALL outranks LANG in a POSIX locale lookup, so both say English: if either were read, the
    // first row would give "en".
    testsupport::setVariable("LC_ALL", "en_US.UTF-8");
    // The last option wins: "--lang en --lang=ru" gives "ru". A null and an empty environment
    // value both fall through to "ru".
    const Asked cases[] = {
        {{}, nullptr, "ru"},
        {{}, "", "ru"},
        {{}, "en", "en"},
        {{"--lang", "en"}, nullptr, "en"},
        {{"--lang=en"}, "ru", "en"},
        {{"--lang", "ru"}, "en", "ru"},
        {{"--lang", "en", "--lang=ru"}, nullptr, "ru"},
        {{"--lang"}, "en", "en"},  // an option without its value changes nothing
        {{"-platform", "offscreen", "--lang", "en"}, nullptr, "en"},
        {{"--language", "en"}, nullptr, "ru"},
    };
    for (const Asked& c : cases)
        EXPECT_EQ(trig::askedLanguage(c.args, c.environment), c.expected)
            << testing::PrintToString(c.args) << " with " << (c.environment ? c.environment : "(unset)");
}

TEST(Language, ArgumentsReplacePlaceholdersOnce)
{
    EXPECT_EQ(trig::arg("Ошибка: \r%1-й столбец\r%2-я строка", {3LL, 12LL}), "Ошибка: \r3-й столбец\r12-я строка");
    // The number picks the argument, not the position: "%2" comes first and takes "b".
    EXPECT_EQ(trig::arg("%2 и %1", {"a", "b"}), "b и a");
    // An argument's own "%1" is not read again; unmatched and bare "%" stay.
    EXPECT_EQ(trig::arg("%1 %2", {"%2", "x"}), "%2 x");
    EXPECT_EQ(trig::arg("50% %3 %", {"a"}), "50% %3 %");
    EXPECT_EQ(trig::arg("%1", {-7LL}), "-7");
}

class Installed : public testing::Test {
protected:
    // Runs after a failed ASSERT too, so English never reaches the next test.
    void TearDown() override { i18n::installLanguage("ru", app_); }
    int argc_ = 1;
    char name_[8] = "trainer";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = QCoreApplication::instance() ? QCoreApplication::instance()
                                                          : new QCoreApplication(argc_, argv_);
};

TEST_F(Installed, EnglishAnswersCoreAndToolkitRussianIsTheSource)
{
    const auto languages = i18n::availableLanguages();
    ASSERT_EQ(languages.front(), "ru");
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());

    EXPECT_TRUE(trig::isRussian());
    EXPECT_EQ(trig::translate("Application", "Неизвестная ошибка"), "Неизвестная ошибка");

    // A failed install ends the test here, since the checks below expect English texts.
    ASSERT_TRUE(i18n::installLanguage("en", app_));
    EXPECT_EQ(trig::language(), "en");
    EXPECT_EQ(trig::translate("Application", "Неизвестная ошибка"), "Unknown error");
    EXPECT_EQ(QCoreApplication::translate("Application", "Неизвестная ошибка"), QStringLiteral("Unknown error"));
    // A text the translation lacks is shown as its source.
    EXPECT_EQ(trig::translate("Application", "Нет такого текста"), "Нет такого текста");

    ASSERT_TRUE(i18n::installLanguage("ru", app_));
    EXPECT_EQ(trig::translate("Application", "Неизвестная ошибка"), "Неизвестная ошибка");
    // Qt would still answer "Unknown error" if the English translation stayed installed.
    EXPECT_EQ(QCoreApplication::translate("Application", "Неизвестная ошибка"),
              QString::fromUtf8("Неизвестная ошибка"));
}

TEST_F(Installed, UnknownLanguageLeavesRussian)
{
    // A code must match exactly: another case, a prefix, a longer name or a path to "en" is
    // refused.
    for (const char* code : {"de", "EN", "e", "../en", "english", ""}) {
        EXPECT_FALSE(i18n::installLanguage(code, app_)) << code;
        EXPECT_TRUE(trig::isRussian()) << code;
        EXPECT_EQ(trig::translate("Application", "Неизвестная ошибка"), "Неизвестная ошибка") << code;
    }
}

}  // namespace
