// SPDX-License-Identifier: GPL-3.0-or-later
// The input dialog: a caption, a prompt over a one-line edit box, and the
// buttons "ОК" and "Отмена" (in the interface's language). Plain push buttons with no icons, so showing it
// loads no image plugins.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <optional>

namespace ui {

class InputDialog : public QDialog {
    Q_OBJECT
public:
    InputDialog(const QString& caption, const QString& prompt, const QString& value, QWidget* parent = nullptr);

    QString textValue() const { return edit_->text(); }

    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Shows the dialog modally: the text when accepted, nothing when cancelled.
    std::optional<QString> ask();

private:
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace ui
