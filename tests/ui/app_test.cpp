#include "ui/application.h"

#include <QTimer>

#include <stdexcept>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

using App = GuiTest;
using Kind = ui::testing::RecordingDialogs::Kind;

TEST_F(App, ErrorFromAHandlerIsShownAndTheLoopGoesOn)
{
    ASSERT_NE(qobject_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("TriggersInf.dat: cannot open"); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.errors.size(), 2u);
    EXPECT_EQ(dialogs.errors[0], QStringLiteral("TriggersInf.dat: cannot open"));
    EXPECT_FALSE(dialogs.errors[1].isEmpty());
    EXPECT_TRUE(later);
}

TEST_F(App, ErrorFromAWidgetCallbackIsShown)
{
    auto* button = new ui::BitBtn(QStringLiteral("OK"), window.get());
    button->setGeometry(0, 0, 80, 30);
    int after = 0;
    button->onClick = [&] {
        throw std::runtime_error("sm_r.bmp missing");
        ++after;
    };
    showActive();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(dialogs.errors.size(), 2u);
}

TEST_F(App, GuardedReportsWhetherItRanToTheEnd)
{
    int steps = 0;
    EXPECT_TRUE(ui::guarded([&] { ++steps; }));
    EXPECT_FALSE(ui::guarded([&] {
        ++steps;
        throw std::runtime_error("Ошибка чтения");
        ++steps;
    }));
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], QString::fromUtf8("Ошибка чтения"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(App, RecordingDialogsKeepsOrderAndAnswersFromTheQueue)
{
    EXPECT_EQ(&ui::dialogs(), &dialogs);
    dialogs.queueInput(std::nullopt);
    dialogs.queueInput(QStringLiteral("Иванов"));
    ui::dialogs().message(QStringLiteral("a\rb"));
    EXPECT_EQ(ui::dialogs().input(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), QString()), std::nullopt);
    EXPECT_EQ(ui::dialogs().input(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), QString()),
              QStringLiteral("Иванов"));
    ui::dialogs().wait(1000);
    EXPECT_THROW(ui::dialogs().input(QString(), QString(), QString()), ui::testing::RecordingDialogs::NoAnswer);

    ASSERT_EQ(dialogs.calls.size(), 5u);
    const std::vector<Kind> kinds = {Kind::Message, Kind::Input, Kind::Input, Kind::Wait, Kind::Input};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(dialogs.calls[i].kind, kinds[i]) << i;
    EXPECT_EQ(dialogs.calls[1].text, QStringLiteral("Ввод данных"));
    EXPECT_EQ(dialogs.calls[1].prompt, QStringLiteral("prompt"));
    EXPECT_EQ(dialogs.messages, (std::vector<QString>{QStringLiteral("a\rb")}));
    EXPECT_EQ(dialogs.waits, (std::vector<int>{1000}));
}

TEST(AppNoFake, FakeRestoresTheRealDialogsWhenItGoes)
{
    ui::testing::application();
    ui::Dialogs* real = &ui::dialogs();
    {
        ui::testing::RecordingDialogs fake;
        EXPECT_EQ(&ui::dialogs(), &fake);
    }
    EXPECT_EQ(&ui::dialogs(), real);
}

}  // namespace
