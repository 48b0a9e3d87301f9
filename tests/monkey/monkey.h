// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys and mouse clicks fired at a window, from a seeded generator so
// that a run replays: characters of every kind a student might type, the
// editing and moving keys, F1, F2 pressed and released, and clicks at random
// points of the window or of the controls worth hitting.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace monkey {

class Monkey {
public:
    explicit Monkey(unsigned seed) : rng_(seed) {}

    // Controls whose hits matter most; a click goes to one of them at a
    // random point inside as often as to a random point of the window.
    std::function<std::vector<QWidget*>()> targets;
    // Controls never clicked (the exit button would end the run).
    std::vector<QWidget*> avoided;
    // Characters the stage at hand takes, typed more often when given.
    QString favoured;

    // One event at `window`; keys go to the open popup list, else to the
    // focused control of the window, else to the window itself.
    void fire(QWidget* window)
    {
        const int roll = pick(100);
        if (roll < 46) typeCharacter(window);
        else if (roll < 66) pressKey(window);
        else if (roll < 69) keyClick(keyTarget(window), Qt::Key_F1, "F1");
        else if (roll < 72) keyPress(keyTarget(window), Qt::Key_F2, "F2 down");
        else if (roll < 76) keyRelease(keyTarget(window), Qt::Key_F2, "F2 up");
        else click(window);
    }

    // The last events, oldest first, for a failure message.
    std::string recent() const
    {
        std::ostringstream out;
        for (const std::string& e : log_) out << "  " << e << "\n";
        return out.str();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    void note(const std::string& what)
    {
        log_.push_back(what);
        if (log_.size() > 16) log_.pop_front();
    }

    static QWidget* keyTarget(QWidget* window)
    {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window ? focus : window;
    }

    static std::string name(const QWidget* w)
    {
        const std::string n = w->objectName().toStdString();
        return n.empty() ? w->metaObject()->className() : n;
    }

    void keyClick(QWidget* w, Qt::Key key, const char* what, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  const QString& text = {})
    {
        note(std::string(what) + " -> " + name(w));
        QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
    }
    void keyPress(QWidget* w, Qt::Key key, const char* what)
    {
        note(std::string(what) + " -> " + name(w));
        QTest::sendKeyEvent(QTest::Press, w, key, QString(), Qt::NoModifier);
    }
    void keyRelease(QWidget* w, Qt::Key key, const char* what)
    {
        note(std::string(what) + " -> " + name(w));
        QTest::sendKeyEvent(QTest::Release, w, key, QString(), Qt::NoModifier);
    }

    void typeCharacter(QWidget* window)
    {
        QWidget* w = keyTarget(window);
        const int roll = pick(100);
        if (roll < 90) {
            // The characters of the tables and formulas, more often than the rest.
            static const QString pool = QString::fromUtf8(
                "0000111111xxxbbbbBBB++(())23456789 "
                "jkJKqQqQrsRStdTDcCeEvVaz"
                "абвгдеВБХхЖйЁё");
            const QString& from = !favoured.isEmpty() && pick(2) == 0 ? favoured : pool;
            const QChar c = from[pick(static_cast<int>(from.size()))];
            const Qt::Key key = keyOf(c);
            note("char '" + QString(c).toStdString() + "' -> " + name(w));
            QTest::sendKeyEvent(QTest::Click, w, key, QString(c),
                                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            // Control characters, as Ctrl with a letter types them.
            static const char letters[] = {'A', 'C', 'H', 'M', 'V', 'Z', '['};
            const char l = letters[pick(sizeof letters)];
            const QChar c(l == '[' ? 27 : l - 'A' + 1);
            note(std::string("ctrl+") + l + " -> " + name(w));
            QTest::sendKeyEvent(QTest::Click, w, l == '[' ? Qt::Key_BracketLeft : Qt::Key(l), QString(c),
                                Qt::ControlModifier);
        }
    }

    static Qt::Key keyOf(QChar c)
    {
        if (c == ' ') return Qt::Key_Space;
        if (c == '+') return Qt::Key_Plus;
        if (c == '(') return Qt::Key_ParenLeft;
        if (c == ')') return Qt::Key_ParenRight;
        return Qt::Key(c.toUpper().unicode());
    }

    void pressKey(QWidget* window)
    {
        struct Named { Qt::Key key; const char* what; Qt::KeyboardModifiers mods; };
        static const Named keys[] = {
            {Qt::Key_Backspace, "Backspace", {}}, {Qt::Key_Backspace, "Backspace", {}},
            {Qt::Key_Return, "Enter", {}},         {Qt::Key_Return, "Enter", {}},
            {Qt::Key_Enter, "keypad Enter", Qt::KeypadModifier},
            {Qt::Key_Left, "Left", {}},            {Qt::Key_Right, "Right", {}},
            {Qt::Key_Up, "Up", {}},                {Qt::Key_Down, "Down", {}},
            {Qt::Key_Tab, "Tab", {}},              {Qt::Key_Backtab, "Shift+Tab", Qt::ShiftModifier},
            {Qt::Key_Home, "Home", {}},            {Qt::Key_End, "End", {}},
            {Qt::Key_PageUp, "PageUp", {}},        {Qt::Key_PageDown, "PageDown", {}},
            {Qt::Key_Delete, "Delete", {}},        {Qt::Key_Escape, "Escape", {}},
            {Qt::Key_Space, "Space", {}},
        };
        const Named& k = keys[pick(sizeof keys / sizeof keys[0])];
        QString text;
        if (k.key == Qt::Key_Backspace) text = QString(QChar(8));
        else if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) text = QString(QChar(13));
        else if (k.key == Qt::Key_Escape) text = QString(QChar(27));
        else if (k.key == Qt::Key_Space) text = QStringLiteral(" ");
        else if (k.key == Qt::Key_Tab) text = QStringLiteral("\t");
        keyClick(keyTarget(window), k.key, k.what, k.mods, text);
    }

    void click(QWidget* window)
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // A click outside an open list closes it.
            note("click beside the list");
            popup->close();
            return;
        }
        for (int attempt = 0; attempt < 8; ++attempt) {
            QWidget* w = nullptr;
            QPoint at;
            std::vector<QWidget*> shown;
            if (targets && pick(2) == 0)
                for (QWidget* t : targets())
                    if (t->isVisible() && t->window() == window) shown.push_back(t);
            if (!shown.empty()) {
                QWidget* t = shown[pick(static_cast<int>(shown.size()))];
                const QPoint inWindow = t->mapTo(window, QPoint(pick(t->width()), pick(t->height())));
                w = window->childAt(inWindow);
                at = inWindow;
            } else {
                at = QPoint(pick(window->width()), pick(window->height()));
                w = window->childAt(at);
            }
            if (!w) w = window;
            if (isAvoided(w)) continue;
            const QPoint local = w->mapFrom(window, at);
            note("click " + name(w) + " at (" + std::to_string(local.x()) + ", " + std::to_string(local.y()) + ")");
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, local);
            return;
        }
        note("no click");
    }

    bool isAvoided(const QWidget* w) const
    {
        for (const QWidget* a : avoided)
            for (const QWidget* p = w; p; p = p->parentWidget())
                if (p == a) return true;
        return false;
    }

    std::mt19937 rng_;
    std::deque<std::string> log_;
};

}  // namespace monkey
