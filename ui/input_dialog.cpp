// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

// Builds a one-line text prompt whose buttons drive QDialog's accept and reject, and whose ask()
// turns the outcome of exec() into an optional string.
InputDialog::InputDialog(const QString& caption, const QString& prompt, const QString& value, QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(prompt, this)),
      edit_(new QLineEdit(value, this)),
      ok_(new QPushButton(QCoreApplication::translate("NameDialog", "ОК"), this)),
      cancel_(new QPushButton(QCoreApplication::translate("NameDialog", "Отмена"), this))
{
    setWindowTitle(caption);
    // Screen readers name the edit box by its prompt.
    label_->setBuddy(edit_);
    // The initial value starts selected, so typing replaces it at once.
    edit_->selectAll();
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    // The window's minimum and maximum sizes follow the layout's own limits.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    column->addWidget(label_);
    column->addWidget(edit_);
    column->addLayout(buttons);
    edit_->setFocus();
}

std::optional<QString> InputDialog::ask()
{
    // Escape and closing the window also reject, giving nullopt; accepting an empty box gives an
    // empty string, so callers can tell the two apart.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return textValue();
}

}  // namespace ui
