// SPDX-License-Identifier: GPL-3.0-or-later
// Who listens, how readers are told (or a test's recorder instead), and
// what the program says of its own accord: notifications at the control
// they are about.
#include <QPointer>
#include <QWindow>

#include <deque>
#include <functional>
#include <utility>

#include "ui/accessibility.h"
#include "ui/accessibility/parts.h"

namespace ui {

namespace access {

namespace {

// What the program says of its own accord where the focus stays: a
// notification that shows at the control it is about. Readers speak a
// notification as it shows; a changed name or description of the focused
// control they do not, where the toolkit's bridge sends the object instead
// of the new text with the change.
class Announcement : public QAccessibleInterface {
public:
    Announcement(QWidget* about, QString text) : about_(about), text_(std::move(text)) {}

    bool isValid() const override { return !about_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return about_ ? about_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return about_ ? QAccessible::queryAccessibleInterface(about_->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return about_ ? QRect(about_->mapToGlobal(QPoint(0, 0)), about_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> about_;
    QString text_;
};

}  // namespace

// Says `text` at `about` now. A reader asks the notification for its text
// after the event: the last few stay alive for that.
void notify(QWidget& about, const QString& text)
{
    static std::deque<QAccessible::Id> kept;
    auto* said = new Announcement(&about, text);
    kept.push_back(QAccessible::registerAccessibleInterface(said));
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    tellReaders(shown);
    while (kept.size() > 16) {
        QAccessible::deleteAccessibleInterface(kept.front());
        kept.pop_front();
    }
}

}  // namespace access

namespace {
std::function<void(QAccessibleEvent&)>& recorder()
{
    static std::function<void(QAccessibleEvent&)> r;
    return r;
}
}  // namespace

bool readersListen(const QWidget& about)
{
    return recorder() || (about.isVisible() && QAccessible::isActive());
}

void tellReaders(QAccessibleEvent& event)
{
    if (recorder()) recorder()(event);
    else QAccessible::updateAccessibility(&event);
}

void testing::setReaderRecorder(std::function<void(QAccessibleEvent&)> r)
{
    recorder() = std::move(r);
}

void announce(QWidget& owner, const QString& text)
{
    if (text.isEmpty() || !readersListen(owner)) return;
    // In a grid, what is said gives way to nothing the change of an entry
    // would say at the same moment.
    if (access::announceInGrid(owner, text)) return;
    access::notify(owner, text);
}

}  // namespace ui
