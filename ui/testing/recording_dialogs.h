// SPDX-License-Identifier: GPL-3.0-or-later
// A Dialogs fake for tests: records every call in order, answers input()
// from a queue and never blocks or sleeps. Installs itself while it lives.
#pragma once

#include <QApplication>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ui/dialogs.h"

namespace ui::testing {

class RecordingDialogs : public Dialogs {
public:
    enum class Kind { Message, Error, Input, Wait };
    struct Call {
        Kind kind;
        QString text;     // message / error text, input caption
        QString prompt;   // input only
        QString value;    // input default
        int milliseconds = 0;  // wait only
    };

    // Thrown by input() when no answer is queued, so a dialog loop in the
    // code under test cannot spin forever.
    class NoAnswer : public std::runtime_error {
    public:
        NoAnswer() : std::runtime_error("RecordingDialogs: no input queued") {}
    };

    RecordingDialogs();  // installs itself
    ~RecordingDialogs() override;  // restores the real dialogs
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void message(const QString& text) override;
    void error(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;
    void wait(int milliseconds) override;

    // Answers for input(), first in first out; nullopt means "cancelled".
    void queueInput(std::optional<QString> answer) { answers.push_back(std::move(answer)); }

    std::vector<Call> calls;          // everything, in order
    std::vector<QString> messages;    // message() texts
    std::vector<QString> errors;      // error() texts
    std::vector<int> waits;           // wait() durations
    std::deque<std::optional<QString>> answers;
    // Runs inside message() / error(), as if while the modal box is up.
    std::function<void(const QString&)> onMessage;
    std::function<void(const QString&)> onError;
};

// The QApplication of a test executable (a ui::Application, created on
// first use, never destroyed). Call before creating any widget.
QApplication& application();

}  // namespace ui::testing
