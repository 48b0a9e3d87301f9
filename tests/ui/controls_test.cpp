// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <vector>

#include "gui_fixture.h"
#include "ui/canvas.h"
#include "ui/drawgrid.h"

namespace {

using Controls = GuiTest;

// Exercises the program's own widgets: sizes, fonts, drawn pixels, Windows-1251 conversion, and
// the mouse and key callbacks. Each widget is made as a child of the fixture's window, and its
// callbacks write into local counters or lists that are compared afterwards. Tests that send input
// first call showActive and, for keys, give a control the focus. Drawing is checked on images, at
// pixels chosen on either side of an edge.
TEST_F(Controls, LabelSizesItselfToItsCaption)
{
    // A Qt parent deletes its children, so the widgets made with new here are never deleted by
    // hand.
    auto* label = new ui::Label(window.get());
    label->setLabelFont(ui::font(QStringLiteral("Times New Roman"), 21));
    label->move(562, 486);
    const QFontMetrics fm(label->font());
    // The empty caption is the edge case: the width falls to 0 while the height stays that of a
    // text line.
    for (const QString& caption : {QStringLiteral("x="), QStringLiteral("b12="), QString::fromUtf8("Вход"), QString()}) {
        label->setCaption(caption);
        EXPECT_EQ(label->width(), fm.horizontalAdvance(caption)) << caption.toStdString();
        EXPECT_EQ(label->height(), fm.height());
    }
    label->setCaption(QStringLiteral("b12="));
    const int before = label->width();
    label->setFont(ui::font(QStringLiteral("Times New Roman"), 42));  // a font change resizes too
    EXPECT_GT(label->width(), before);
    // Right-aligning to an edit box, as the prompt does.
    label->move(622 - label->width(), label->y());
    // QRect::right() is the last pixel inside, left + width - 1. A label 40 wide moves to 582, its
    // right() is 621, and adding 1 gives the edge at 622.
    EXPECT_EQ(label->geometry().right() + 1, 622);
}

TEST_F(Controls, FontsAndSizes)
{
    struct Row {
        int points, pixels;
    };
    // The sizes follow points * 96 / 72 with the fraction cut off: 16 gives 21.33 and so 21. The
    // row for 8 tells cutting from rounding, as 10.67 must become 10.
    for (const Row& r : {Row{16, 21}, Row{18, 24}, Row{8, 10}, Row{10, 13}, Row{12, 16}})
        EXPECT_EQ(ui::pointsToPixels(r.points), r.pixels) << r.points;
    const QFont serif = ui::font(QStringLiteral("Times New Roman"), 21, true);
#ifdef _WIN32
    // Windows has the face itself.
    EXPECT_EQ(QFontInfo(serif).family(), QStringLiteral("Times New Roman"));
#else
    // QFontInfo reports the face really found, while QFont would only repeat the name asked for;
    // here a substitute stands in for the Windows face.
    EXPECT_EQ(QFontInfo(serif).family(), QStringLiteral("Liberation Serif"));
#endif
    EXPECT_EQ(QFontInfo(serif).pixelSize(), 21);
    EXPECT_TRUE(serif.bold());
    // Which face is found depends on the system, so the test asks only that there is one.
    EXPECT_FALSE(QFontInfo(ui::font(QStringLiteral("MS Sans Serif"), 19)).family().isEmpty());
}

TEST_F(Controls, CanvasTextIsPlacedByItsTopAndOpaque)
{
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(ui::kButtonFace);
    {
        // The inner block ends the painting before the pixels are read; the canvas, declared after
        // the painter it uses, is destroyed first.
        QPainter p(&img);
        ui::Canvas canvas(p);
        canvas.setFont(ui::font(QStringLiteral("Times New Roman"), 21));
        canvas.setBrushColor(QColor(255, 0, 0));
        EXPECT_EQ(canvas.textWidth(QStringLiteral("Q(t)")), QFontMetrics(canvas.font()).horizontalAdvance("Q(t)"));
        canvas.textOut(10, 5, QStringLiteral(" "));  // a blank: only the background
        canvas.setOpaqueText(false);
        canvas.textOut(50, 5, QStringLiteral(" "));
        canvas.draw(90, 30, QImage(2, 2, QImage::Format_RGB32));
    }
    // The red strip fills rows 5 to 5 + h - 1. The rows just above and below it must keep the
    // button face colour, which shows that y is the top of the text and not its baseline.
    const int h = QFontMetrics(ui::font(QStringLiteral("Times New Roman"), 21)).height();
    EXPECT_EQ(img.pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(10, 5 + h - 1), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(10, 5 + h), ui::kButtonFace);
    EXPECT_EQ(img.pixelColor(10, 4), ui::kButtonFace);
    EXPECT_EQ(img.pixelColor(51, 6), ui::kButtonFace);  // transparent text leaves the background
}

TEST_F(Controls, Cp1251Text)
{
    EXPECT_EQ(ui::fromCp1251("\xC2\xF5\xEE\xE4"), QString::fromUtf8("Вход"));
    EXPECT_EQ(ui::fromCp1251("a\x98z"), QStringLiteral("a?z"));  // the unassigned byte
    EXPECT_EQ(ui::toCp1251(QString::fromUtf8("Вход")), std::string("\xC2\xF5\xEE\xE4"));
    // The euro sign has a byte in Windows-1251, 0x88; the Chinese character has none and is
    // dropped, so four characters become three bytes. The other direction puts a question mark
    // instead.
    EXPECT_EQ(ui::toCp1251(QString::fromUtf8("a€漢z")), std::string("a\x88z"));
}

TEST_F(Controls, PaintBoxClickNeedsPressAndReleaseInside)
{
    auto* box = new ui::PaintBox(window.get());
    box->setGeometry(10, 20, 97, 26);
    int downs = 0;
    int clicks = 0;
    int paints = 0;
    box->onMouseDown = [&](ui::PaintBox&, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    box->onClick = [&](ui::PaintBox&) { ++clicks; };
    box->onPaint = [&](ui::PaintBox& b, ui::Canvas& c) {
        ++paints;
        EXPECT_EQ(&b, box);
        // Checked inside every paint: the canvas is handed over with the button face as its brush.
        EXPECT_EQ(c.brushColor(), ui::kButtonFace);
    };
    showActive();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The box is 97 wide, so x = 200 lies outside. The press still counts as a down, but no click
    // follows.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 5));  // released outside
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1);
    box->repaint();
    // The window system may ask for paints of its own, so the exact number is left open.
    EXPECT_GT(paints, 0);
}

TEST_F(Controls, PanelBevelIsDrawn)
{
    auto* panel = new ui::Panel(window.get());
    panel->setGeometry(0, 0, 97, 29);
    window->show();
    // The light side of the bevel tells the two styles apart: top left when raised, bottom right
    // when lowered. In a panel of 97 by 29 the last pixel is (96, 28).
    EXPECT_EQ(panel->grab().toImage().pixelColor(0, 0), ui::kWhite);  // raised
    panel->setBevelOuter(ui::Bevel::Lowered);
    EXPECT_NE(panel->grab().toImage().pixelColor(0, 0), ui::kWhite);
    EXPECT_EQ(panel->grab().toImage().pixelColor(96, 28), ui::kWhite);
    panel->setBevelOuter(ui::Bevel::None);
    EXPECT_EQ(panel->grab().toImage().pixelColor(0, 0), ui::kButtonFace);
}

TEST_F(Controls, BitBtnGlyphsCaptionColourAndCallbacks)
{
    auto* button = new ui::BitBtn(QString::fromUtf8("Принять"), window.get());
    button->setGeometry(350, 474, 91, 45);
    QImage strip(60, 20, QImage::Format_RGB32);
    strip.fill(Qt::green);
    // The strip is 60 by 20 and holds three pictures, each 20 wide.
    button->setGlyph(strip, 3);
    EXPECT_EQ(button->glyphCount(), 3);
    int clicks = 0;
    int moves = 0;
    button->onClick = [&] { ++clicks; };
    button->onMouseMove = [&](Qt::KeyboardModifiers, int, int) {
        ++moves;
        // The handler changes the button from inside its own event, and the new colour must still
        // be there afterwards.
        button->setCaptionColor(Qt::blue);
    };
    showActive();
#ifdef _WIN32
    // A widget's mouseMove moves Windows' cursor, whose move comes back
    // later: the window's is delivered at once.
    QTest::mouseMove(button->window()->windowHandle(), button->mapTo(button->window(), QPoint(10, 10)));
#else
    QTest::mouseMove(button, QPoint(10, 10));
#endif
    EXPECT_GT(moves, 0);
    EXPECT_EQ(button->captionColor(), QColor(Qt::blue));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    // The count stays at 1 because a disabled button passes no click on.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, EditSeesEachKeyBeforeTheBox)
{
    auto* edit = new ui::Edit(window.get());
    edit->setMaxLength(1);
    std::vector<std::pair<int, QString>> seen;  // key, text before it
    std::vector<int> downs;
    edit->onKeyDown = [&](int& k, ui::ShiftState) { downs.push_back(k); };
    // The key comes by reference and before the box has acted on it: setting it to 0 drops it, and
    // edit->text() is still the old text.
    edit->onKeyPress = [&](char& k) {
        seen.push_back({k, edit->text()});
        if (k == 'q')
            k = 0;  // dropped
        // Enter clears the box from within the handler, which must work while the key is still
        // being handled.
        if (k == 13 && edit->text() == "2")
            edit->clear();
    };
    showActive();
    edit->setFocus();
    QTest::keyClicks(edit, "q2");
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_F1);
    // The q arrives at an empty box and is dropped, so the 2 also finds it empty; Enter then finds
    // "2". F1 types no character and is missing here.
    const std::vector<std::pair<int, QString>> expected = {{'q', ""}, {'2', ""}, {13, "2"}};
    EXPECT_EQ(seen, expected);
    // Key downs carry virtual key codes, not characters: the typed q is reported as 'Q', Enter as
    // 13 and F1 as 112.
    EXPECT_EQ(downs, (std::vector<int>{'Q', '2', 13, 112}));
}

TEST_F(Controls, ComboBoxItemsStartUnselected)
{
    auto* combo = new ui::ComboBox(window.get());
    combo->setMaxLength(10);
    int changes = 0;
    combo->onChange = [&] { ++changes; };
    combo->addItem(QString::fromUtf8("Вариант 1"));
    // A plain QComboBox would select the first item added to it; this one must leave the choice
    // open.
    EXPECT_EQ(combo->itemIndex(), -1);
    combo->setText(QString::fromUtf8("Вариант 1"));
    EXPECT_EQ(combo->text(), QString::fromUtf8("Вариант 1"));
    // Setting a text equal to an item's also selects that item.
    EXPECT_EQ(combo->itemIndex(), 0);
    combo->addItem(QString::fromUtf8("Вариант 2"));
    EXPECT_EQ(combo->itemIndex(), 0);
    EXPECT_EQ(combo->itemCount(), 2);
    EXPECT_EQ(changes, 0);  // changes by code do not count
    showActive();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the user picks the next item
    EXPECT_EQ(combo->itemIndex(), 1);
    // Only a lower bound: the test does not fix how often one user choice is reported.
    EXPECT_GE(changes, 1);
}

TEST_F(Controls, KeyPreviewSeesEveryKeyOfTheFormOnce)
{
    auto* grid = new ui::DrawGrid(window.get());
    grid->setGeometry(0, 0, 200, 100);
    auto* preview = new ui::KeyPreview(window.get());
    std::vector<int> ups;
    std::vector<int> downs;
    preview->onKeyUp = [&](int& k, ui::ShiftState) { ups.push_back(k); };
    preview->onKeyDown = [&](int& k, ui::ShiftState) {
        downs.push_back(k);
        // The preview runs before the focused control, so a key set to 0 here never reaches the
        // grid.
        if (k == ui::vk::Down)
            k = 0;  // kept from the control
    };
    std::vector<int> gridDowns;
    grid->onKeyDown = [&](int& k, ui::ShiftState) { gridDowns.push_back(k); };
    QWidget elsewhere;  // another window: not previewed
    showActive();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_F2);  // the form ignores it: no second sighting via a parent
    QTest::keyClick(&elsewhere, Qt::Key_F1);
    // 113 is F2 and 40 is Down. Withholding the press of Down does not hide its release from the
    // form, and the F1 sent to the other window, 112, appears in neither list.
    EXPECT_EQ(ups, (std::vector<int>{113, 40, 113}));
    EXPECT_EQ(downs, (std::vector<int>{113, 40, 113}));
    // The grid sees the first F2 alone: Down was withheld, and the second F2 went straight to the
    // window.
    EXPECT_EQ(gridDowns, (std::vector<int>{113}));
}

TEST_F(Controls, HeldKeyIsReleasedOnceAtTheRealRelease)
{
    // Holding F2 makes the window system repeat release/press pairs marked
    // auto-repeat; the form and the grid see repeated downs but one up.
    auto* grid = new ui::DrawGrid(window.get());
    grid->setGeometry(0, 0, 200, 100);
    auto* preview = new ui::KeyPreview(window.get());
    std::vector<int> formUps;
    std::vector<int> formDowns;
    std::vector<int> gridUps;
    std::vector<int> gridDowns;
    preview->onKeyUp = [&](int& k, ui::ShiftState) { formUps.push_back(k); };
    preview->onKeyDown = [&](int& k, ui::ShiftState) { formDowns.push_back(k); };
    grid->onKeyUp = [&](int& k, ui::ShiftState) { gridUps.push_back(k); };
    grid->onKeyDown = [&](int& k, ui::ShiftState) { gridDowns.push_back(k); };
    showActive();
    grid->setFocus();

    // The events are built by hand because the auto-repeat mark has to be set on each of them.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_F2, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(grid, &e);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    // Checked before the real release, so that a repeated release passed on too early cannot be
    // mistaken for it.
    EXPECT_TRUE(formUps.empty());
    EXPECT_TRUE(gridUps.empty());
    send(QEvent::KeyRelease, false);

    // One real press and three repeats make four downs, while the three repeated releases leave no
    // trace.
    EXPECT_EQ(formDowns, (std::vector<int>(4, ui::vk::F2)));
    EXPECT_EQ(gridDowns, (std::vector<int>(4, ui::vk::F2)));
    EXPECT_EQ(formUps, (std::vector<int>{ui::vk::F2}));
    EXPECT_EQ(gridUps, (std::vector<int>{ui::vk::F2}));
}

TEST_F(Controls, AClickableBoxWithTheFocusIsPressedByEnterOrSpaceAndShowsAFrame)
{
    auto* box = new ui::PaintBox(window.get());
    box->setGeometry(10, 10, 97, 26);
    box->setFocusPolicy(Qt::StrongFocus);
    // The handler draws nothing, so any frame pixel found below comes from the box itself.
    box->onPaint = [](ui::PaintBox&, ui::Canvas&) {};
    std::vector<std::string> happened;
    box->onMouseDown = [&](ui::PaintBox&, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        happened.push_back("down");
    };
    box->onClick = [&](ui::PaintBox&) { happened.push_back("click"); };
    showActive();
    // Showing the window may already have given the box the focus, so it is taken away before the
    // first picture.
    box->clearFocus();
    const QImage unfocused = box->grab().toImage();
    box->setFocus();
    const QImage focused = box->grab().toImage();
    int framePixels = 0;
    // Column 1 is read from row 1 to row 24 of the 26, leaving out the outermost rows. The frame
    // is dotted, so some matching pixels are enough.
    for (int y = 1; y < 25; ++y) framePixels += focused.pixelColor(1, y) == ui::kWindowText ? 1 : 0;
    EXPECT_GT(framePixels, 0) << "a dotted frame inside the edge";
    for (int y = 1; y < 25; ++y) EXPECT_NE(unfocused.pixelColor(1, y), ui::kWindowText) << y;

    struct Press {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    const Press keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Press& k : keys) {
        SCOPED_TRACE(k.what);
        happened.clear();
        QTest::keyClick(box, k.key, k.modifiers);
        // A key press must look like a mouse click to the handlers, the down before the click; a
        // key that does not press must cause neither.
        EXPECT_EQ(happened, k.presses ? (std::vector<std::string>{"down", "click"}) : std::vector<std::string>{});
    }

    // A held key presses once: its repeats are not presses. A repeat of a
    // press the box never took is one (Wine reports the press as a repeat
    // when the name dialog closed on that key and its release went to no
    // window of the program).
    struct Held {
        const char* what;
        std::vector<std::pair<QEvent::Type, bool>> events;  // type, auto-repeated
        int clicks;
    };
    const Held held[] = {
        {"Enter held", {{QEvent::KeyPress, false}, {QEvent::KeyPress, true}, {QEvent::KeyPress, true}}, 1},
        {"Enter released and pressed again",
         {{QEvent::KeyPress, false}, {QEvent::KeyRelease, false}, {QEvent::KeyPress, false}},
         2},
        {"a repeat of a press that went elsewhere", {{QEvent::KeyPress, true}, {QEvent::KeyPress, true}}, 1},
    };
    // Each case starts with the box newly focused and the key already released by the case before,
    // so the repeat that opens the third case has no earlier press. That first repeat counts as
    // the press and the second does not, giving one click.
    for (const Held& h : held) {
        SCOPED_TRACE(h.what);
        box->clearFocus();
        box->setFocus();
        happened.clear();
        for (const auto& [type, repeated] : h.events) {
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
            QApplication::sendEvent(box, &e);
        }
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "click"), h.clicks);
        // The closing release keeps a held key from carrying over into the next case.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &up);
    }

    // A key its handler takes is not a press.
    box->onKeyDown = [](int& key, ui::ShiftState) {
        // Setting the key to 0 marks it as taken, and the box must then report neither a down nor
        // a click.
        if (key == ui::vk::Return) key = 0;
    };
    happened.clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(happened.empty());

    // A box that cannot be clicked takes no presses.
    box->onClick = nullptr;
    happened.clear();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(happened.empty());
}

}  // namespace
