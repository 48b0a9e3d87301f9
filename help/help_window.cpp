// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/records.h"
#include "core/text.h"
#include "help/help_document.h"
#include "help/help_topics.h"
#include "help/rtf.h"
#include "ui/canvas.h"
#include "ui/dialogs.h"

TForm3::TForm3(trig::ExerciseState& state, std::filesystem::path dir, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dir_(std::move(dir))
{
    setObjectName("Form3");
    setWindowTitle(QCoreApplication::translate("TForm3", "Помощь"));
    resize(570, 436);
    // Closing the help never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::kButtonFace);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TForm3::setVisible(bool visible)
{
    if (visible) createControls();
    QWidget::setVisible(visible);
}

void TForm3::createControls()
{
    if (RichEdit1) return;
    // The viewer sits in a holder of its own: readers take what changes in
    // a control right under the window they are on for a change where they
    // are, and would slip onto the text silently as a topic loads.
    auto* holder = new QWidget(this);
    holder->setObjectName("RichEdit1Holder");
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QTextBrowser(holder);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setOpenLinks(false);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    // A caret the arrows move, so screen readers read the help by line.
    RichEdit1->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    RichEdit1->setFocusPolicy(Qt::StrongFocus);
    RichEdit1->setAccessibleName(QCoreApplication::translate("TForm3", "Текст помощи"));
    // The selection stays visible when the viewer loses the focus.
    QPalette viewer = RichEdit1->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        viewer.setColor(QPalette::Inactive, role, viewer.color(QPalette::Active, role));
    RichEdit1->setPalette(viewer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(RichEdit1);
    layout->addWidget(holder);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        close();
        if (returnTo_ && returnTo_->isVisible()) {
            returnTo_->raise();
            returnTo_->activateWindow();
        }
    });
}

void TForm3::showHelp()
{
    // A new F1 always loads its topic, even if the activation an error box
    // was to give back went to another window.
    skipActivation_ = false;
    if (QWidget* asking = QApplication::activeWindow(); asking != nullptr && asking != this) returnTo_ = asking;
    show();
    raise();
    activateWindow();
}

void TForm3::FormActivate()
{
    createControls();
    // The viewer has the focus before its topic loads, so readers land on
    // the named text first and read the topic from there.
    RichEdit1->setFocus(Qt::ActiveWindowFocusReason);
    const std::filesystem::path name = trig::helpTopicPath(state_.HelpTopic, trig::language());
    if (name.empty()) return;
    const std::filesystem::path path = dir_ / name;
    // Messages name the file with its language folder, where a teacher
    // looks for it.
    const std::string shown = name.generic_string();
    // Read first: a failed read leaves the viewer as it was.
    std::string bytes;
    try {
        bytes = trig::readWholeFile(path);
    } catch (const trig::FileError& e) {
        throw trig::FileError(path, shown, e.cause());
    }
    // A damaged file would show junk or a blank page without a word.
    if (const std::optional<std::string> fault = trig::rtf::fault(bytes)) throw trig::FileError(path, shown, *fault);
    const trig::rtf::Document model = trig::rtf::parse(bytes);
    gui::renderRtf(model, *RichEdit1->document());
    RichEdit1->moveCursor(QTextCursor::Start);
    RichEdit1->verticalScrollBar()->setValue(0);
}

bool TForm3::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // Closing the error box of a failed load activates this window again;
        // loading once more then would bring the same box back for ever.
        if (skipActivation_) skipActivation_ = false;
        else skipActivation_ = !ui::guarded([this] { FormActivate(); });
    } else if (e->type() == QEvent::WindowDeactivate) {
        skipActivation_ = false;
    }
    return QWidget::event(e);
}

void TForm3::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (centred_) return;
    centred_ = true;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void TForm3::closeEvent(QCloseEvent* e)
{
    // Only hidden: the next F1 shows the same window again.
    e->accept();
    hide();
}
