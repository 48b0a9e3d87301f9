// SPDX-License-Identifier: GPL-3.0-or-later
// Paint boxes, named by what their owner says they show: a clickable one is
// a button that can be pressed, with Space, the others static text.
#include <QPointer>

#include "ui/accessibility/parts.h"
#include "ui/controls.h"

namespace ui::access {

namespace {

QString boxName(QWidget* w)
{
    const auto* box = static_cast<PaintBox*>(w);
    return box->onDescribe ? quietly(box->onDescribe) : QString();
}

class PressableBox : public Named {
public:
    explicit PressableBox(QWidget* w) : Named(w, QAccessible::Button, boxName) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Named::state();
        s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        s.focused = widget()->hasFocus();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) return;
        later(widget(), [box = QPointer<PaintBox>(static_cast<PaintBox*>(widget()))] {
            if (box) box->press();
        });
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

}  // namespace

QAccessibleInterface* boxInterface(QWidget* w)
{
    if (static_cast<PaintBox*>(w)->onClick) return new PressableBox(w);
    return new Named(w, QAccessible::StaticText, boxName);
}

}  // namespace ui::access
