#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"

namespace ui {

namespace {

// A control whose name is whatever `name` says of it at the moment asked.
class Named : public QAccessibleWidget {
public:
    Named(QWidget* w, QAccessible::Role role, QString (*name)(QWidget*)) : QAccessibleWidget(w, role), name_(name) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? name_(widget()) : own;
        }
        return QAccessibleWidget::text(t);
    }

private:
    QString (*name_)(QWidget*);
};

QString labelName(QWidget* w)
{
    return static_cast<Label*>(w)->caption();
}

QString pageName(QWidget* w)
{
    return static_cast<TabSheet*>(w)->caption();
}

QString noName(QWidget*)
{
    return {};
}

QString boxName(QWidget* w)
{
    const auto* box = static_cast<PaintBox*>(w);
    return box->onDescribe ? box->onDescribe() : QString();
}

QString gridName(QWidget* w)
{
    const auto* g = static_cast<DrawGrid*>(w);
    const QString cell = g->currentCellDescription();
    if (cell.isEmpty()) return g->accessibleTitle();
    return g->accessibleTitle().isEmpty() ? cell : g->accessibleTitle() + QStringLiteral(", ") + cell;
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (className == QLatin1String("ui::Label")) return new Named(w, QAccessible::StaticText, labelName);
    if (className == QLatin1String("ui::TabSheet")) return new Named(w, QAccessible::PageTab, pageName);
    if (className == QLatin1String("ui::PageControl")) return new Named(w, QAccessible::PageTabList, noName);
    if (className == QLatin1String("ui::DrawGrid")) return new Named(w, QAccessible::Table, gridName);
    if (className == QLatin1String("ui::PaintBox")) {
        const bool clickable = static_cast<bool>(static_cast<PaintBox*>(w)->onClick);
        return new Named(w, clickable ? QAccessible::Button : QAccessible::StaticText, boxName);
    }
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

}  // namespace ui
