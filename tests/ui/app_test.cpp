// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QTimer>

#include <stdexcept>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

using App = GuiTest;
using Kind = ui::testing::RecordingDialogs::Kind;

// Three zero timers fire in the order they were started, and a single processEvents call delivers
// them all. Each throw has to be caught per handler: if an exception left the loop, the third
// timer would not run and later would stay false.
TEST_F(App, ErrorFromAHandlerIsShownAndTheLoopGoesOn)
{
    // A plain QApplication does not catch what a handler throws, so the test stops here, before
    // anything is thrown, if the running application is of another type.
    ASSERT_NE(qobject_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("TriggersInf.dat: cannot open"); });
    // An int carries no what() text, so the test can only ask that some non-empty message is shown
    // for it.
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
    // The throw leaves the lambda before the increment, so after stays 0 through both clicks. The
    // second click shows that the button still calls its handler after a failed one.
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
    // This lambda raises steps from 1 to 2 and then throws, so a final count of 3 would mean that
    // execution had resumed after the throw.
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

// A widget whose painting fails, as a paint of a damaged string once did.
class ThrowingPaint : public QWidget {
public:
    using QWidget::QWidget;
    // Held per widget, so two instances can fail with different texts and count as different
    // faults.
    QString text = QStringLiteral("basic_string::_M_create");
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Counted before the throw, so failed paints are included in the number.
        ++paints;
        throw std::length_error(text.toStdString());
    }
};

TEST_F(App, APaintThatFailsIsToldOnceNotAtEveryRepaint)
{
    auto* broken = new ThrowingPaint(window.get());
    broken->setGeometry(0, 0, 50, 50);
    // While the box is up its own loop repaints what lies behind it.
    dialogs.onError = [&](const QString&) {
        // A bound on the nesting: if every repaint reported its error, each report would cause
        // another paint and so another report. The hook stops asking for paints once more than
        // five errors are recorded.
        if (dialogs.errors.size() > 5) return;
        broken->update();
        QCoreApplication::processEvents();
    };
    showActive();
    for (int i = 0; i < 3; ++i) {
        // repaint() paints at once, while update() only queues a paint that processEvents then
        // delivers, so both routes are tried in each turn.
        broken->repaint();
        broken->update();
        QCoreApplication::processEvents();
    }
    // Several paints must really have failed; otherwise the single recorded error would prove
    // nothing about repeats being held back.
    EXPECT_GE(broken->paints, 4);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], QStringLiteral("basic_string::_M_create"));

    // Another fault is told once too; a fault from a handler still every time.
    dialogs.onError = nullptr;
    auto* other = new ThrowingPaint(window.get());
    other->text = QStringLiteral("vector::_M_range_check");
    other->setGeometry(60, 0, 50, 50);
    // A child created after its parent was shown stays hidden until it is shown itself, and a
    // hidden widget is not painted.
    other->show();
    other->repaint();
    other->repaint();
    // Two handler errors with the same text are both expected in the list, which makes four
    // entries: one for each broken widget and two from the timers.
    QTimer::singleShot(0, [] { throw std::runtime_error("Report.txt: нет места на диске"); });
    QTimer::singleShot(0, [] { throw std::runtime_error("Report.txt: нет места на диске"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.errors, (std::vector<QString>{QStringLiteral("basic_string::_M_create"),
                                                    QStringLiteral("vector::_M_range_check"),
                                                    QStringLiteral("Report.txt: нет места на диске"),
                                                    QStringLiteral("Report.txt: нет места на диске")}));
}

TEST_F(App, AnErrorInsideTheErrorBoxOpensNoSecondBox)
{
    // The hook runs while the first error is being shown, so this guarded call is nested in the
    // outer one. Its error is expected to leave no entry in the list.
    dialogs.onError = [](const QString&) { ui::guarded([] { throw std::runtime_error("behind the box"); }); };
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("first"); }));
    EXPECT_EQ(dialogs.errors, std::vector<QString>{QStringLiteral("first")});
    // The box closed: the next error has one of its own.
    dialogs.onError = nullptr;
    ui::guarded([] { throw std::runtime_error("second"); });
    EXPECT_EQ(dialogs.errors.size(), 2u);
}

TEST_F(App, AConsequenceFollowsTheErrorOnALineOfItsOwn)
{
    // The second argument supplies the consequence. It is joined to the error text by a carriage
    // return and recorded as one entry, not two.
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("Файл \"Star.bmp\": файл пуст"); }, ui::programEnds()));
    EXPECT_EQ(dialogs.errors,
              std::vector<QString>{QString::fromUtf8("Файл \"Star.bmp\": файл пуст\rПрограмма будет закрыта.")});
}

// A main window that quits when it closes, as the selection window does.
class QuitsOnClose : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        // quit() asks the loop to end with status 0, which competes with the status 3 given to
        // endProgram.
        QCoreApplication::quit();
    }
};

TEST_F(App, EndingTheProgramClosesTheWindowsAndKeepsItsStatus)
{
    struct Case {
        const char* what;
        bool ownClose;  // the caller closes its windows itself
    };
    for (const Case c : {Case{"every visible window", false}, Case{"the caller's windows", true}}) {
        SCOPED_TRACE(c.what);
        QuitsOnClose main;
        QWidget other;
        main.show();
        other.show();
        // Context object for both timers. It is destroyed at the end of each turn and takes its
        // pending timers with it, so the five-second timer of the first case cannot end the loop
        // of the second.
        QObject scope;
        // Started from a timer because leaving the loop has an effect only once exec() is running.
        QTimer::singleShot(0, &scope, [&] {
            if (c.ownClose) ui::endProgram(3, [&] { main.close(); other.close(); });
            else ui::endProgram(3);
        });
        // Turns a loop that does not end into a failure with status 99 instead of a hang.
        QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(99); });
        EXPECT_EQ(QCoreApplication::exec(), 3);
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(other.isVisible());
    }
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(App, RecordingDialogsKeepsOrderAndAnswersFromTheQueue)
{
    EXPECT_EQ(&ui::dialogs(), &dialogs);
    // A queued nullopt is an answer in its own right, a dialog left without input. It differs from
    // an empty queue, which makes input() throw NoAnswer.
    dialogs.queueInput(std::nullopt);
    dialogs.queueInput(QStringLiteral("Иванов"));
    ui::dialogs().message(QStringLiteral("a\rb"));
    EXPECT_EQ(ui::dialogs().input(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), QString()), std::nullopt);
    EXPECT_EQ(ui::dialogs().input(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), QString()),
              QStringLiteral("Иванов"));
    ui::dialogs().wait(1000);
    // Both queued answers are used up by now. The call is still recorded before it throws, which
    // is why five calls are expected below.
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

// Uses TEST and not the fixture, because the fixture already has its own recording dialogs
// installed and the real ones could not be observed.
TEST(AppNoFake, FakeRestoresTheRealDialogsWhenItGoes)
{
    ui::testing::application();
    ui::Dialogs* real = &ui::dialogs();
    {
        // Constructing the fake installs it, and leaving this block destroys it and puts the
        // earlier dialogs back.
        ui::testing::RecordingDialogs fake;
        EXPECT_EQ(&ui::dialogs(), &fake);
    }
    EXPECT_EQ(&ui::dialogs(), real);
}

}  // namespace
