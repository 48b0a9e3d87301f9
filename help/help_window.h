// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: one modeless viewer that shows the RTF text of the topic
// the workbook's F1 handlers put into HelpTopic.
#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>

#include "core/exercise.h"

class QTextBrowser;

class TForm3 : public QWidget {
    Q_OBJECT

public:
    // `state` gives HelpTopic; help files are read from `dir`, or from its
    // folder of the interface's language (trig::helpTopicPath).
    // The viewer inside is made by createControls.
    explicit TForm3(trig::ExerciseState& state, std::filesystem::path dir = ".", QWidget* parent = nullptr);

    // Makes the viewer, once: at the first show or activation at the latest.
    void createControls();
    void setVisible(bool visible) override;

    // Shows the window modelessly and brings it to the front; its activation
    // loads the current topic. Esc closes it and goes back to the window the
    // help was asked from.
    void showHelp();

    // Activation handler: loads the file of HelpTopic 1..7 and shows it from
    // the top; any other topic leaves the viewer as it is. trig::FileError
    // when the file is missing, unreadable, empty, cut off or not RTF; the
    // viewer then keeps its text.
    void FormActivate();

    QTextBrowser* RichEdit1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    trig::ExerciseState& state_;
    std::filesystem::path dir_;
    bool centred_ = false;
    bool skipActivation_ = false;  // the activation that closing an error box brings
    QPointer<QWidget> returnTo_;   // the window active when the help was asked for
};
