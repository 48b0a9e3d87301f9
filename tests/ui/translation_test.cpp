// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts: Russian where Qt's translation is installed, and
// a silent fallback where it is not.
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "ui/testing/recording_dialogs.h"
#include "ui/translation.h"

namespace {

// Where the program loads Qt's own texts from: the system's Qt's, or on
// Windows "translations" beside the program.
QString systemTranslations()
{
    return ui::toolkitTranslations();
}

bool haveRussian()
{
    return QFile::exists(systemTranslations() + QStringLiteral("/qtbase_ru.qm"));
}

// A text with a Latin letter is left in English; a menu entry's shortcut
// after the tab names keys and is not counted.
bool hasLatin(const QString& text)
{
    for (QChar c : text.section(QLatin1Char('\t'), 0, 0))
        if (c.unicode() < 128 && c.isLetter())
            return true;
    return false;
}

void expectRussianActions(QMenu& menu, const char* what)
{
    int actions = 0;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        ++actions;
        EXPECT_FALSE(action->text().isEmpty()) << what;
        EXPECT_FALSE(hasLatin(action->text())) << what << ": " << action->text().toStdString();
    }
    EXPECT_GT(actions, 0) << what;
}

class ToolkitTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        if (!haveRussian())
            GTEST_SKIP() << "no qtbase_ru.qm in " << systemTranslations().toStdString();
    }
};

// The application installs the translation at start: the standard buttons
// and the context menus of the name box and of the help viewer read Russian.
// (Qt's Russian keeps "OK" in Latin letters; the program's boxes name it.)
TEST_F(ToolkitTranslation, ApplicationShowsToolkitTextsInRussian)
{
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No |
                         QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    for (QAbstractButton* button : box.buttons())
        EXPECT_FALSE(hasLatin(button->text())) << button->text().toStdString();

    QLineEdit edit(QStringLiteral("Иванов"));
    edit.selectAll();
    std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    expectRussianActions(*editMenu, "line edit");

    QTextBrowser viewer;
    viewer.setHtml(QStringLiteral("<p>Таблица <a href=\"x\">переходов</a></p>"));
    viewer.selectAll();
    std::unique_ptr<QMenu> viewerMenu(viewer.createStandardContextMenu());
    expectRussianActions(*viewerMenu, "help viewer");
}

// A copy of the translation in another directory is found and installed.
TEST_F(ToolkitTranslation, LoadsFromTheDirectoryNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(systemTranslations() + QStringLiteral("/qtbase_ru.qm"), dir.filePath("qtbase_ru.qm")));
    QTranslator* translator = ui::installToolkitTranslation(*QCoreApplication::instance(), dir.path());
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    EXPECT_TRUE(QCoreApplication::removeTranslator(translator));
    delete translator;
}

// Without a usable translation nothing is installed and nothing fails. The
// working directory holds a valid copy, which an unnamed directory must not
// pick up.
TEST(ToolkitTranslationFallback, InstallsNothingWithoutAUsableFile)
{
    ui::testing::application();
    QTemporaryDir cwd;
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(cwd.isValid() && empty.isValid() && broken.isValid());
    if (haveRussian()) {
        ASSERT_TRUE(QFile::copy(systemTranslations() + QStringLiteral("/qtbase_ru.qm"), cwd.filePath("qtbase_ru.qm")));
    }
    {
        QFile garbage(broken.filePath("qtbase_ru.qm"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a translation file\n");
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));

    const struct {
        const char* what;
        QString directory;
    } cases[] = {
        {"no directory named", QString()},
        {"directory without the file", empty.path()},
        {"file that is no translation", broken.path()},
        {"directory that does not exist", empty.filePath("missing")},
    };
    for (const auto& c : cases) {
        QTranslator* translator = ui::installToolkitTranslation(*QCoreApplication::instance(), c.directory);
        EXPECT_EQ(translator, nullptr) << c.what;
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QDir::setCurrent(before);
}

}  // namespace
