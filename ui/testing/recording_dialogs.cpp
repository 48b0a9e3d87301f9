// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/testing/recording_dialogs.h"

#include "ui/application.h"

namespace ui::testing {

// Stands in for the real dialogs in tests. A call is logged in the shared calls list first, then
// in the list for its kind, and message hooks run after that, so a hook finds its own text already
// recorded. The object is in force from construction to destruction, and the test must queue
// replies before the code under test asks for input.
RecordingDialogs::RecordingDialogs()
{
    setDialogs(this);
}

RecordingDialogs::~RecordingDialogs()
{
    // If another fake has been installed since, it stays in place.
    if (&dialogs() == this)
        setDialogs(nullptr);
}

void RecordingDialogs::message(const QString& text)
{
    calls.push_back({Kind::Message, text, {}, {}, 0});
    messages.push_back(text);
    if (onMessage)
        onMessage(text);
}

void RecordingDialogs::error(const QString& text)
{
    calls.push_back({Kind::Error, text, {}, {}, 0});
    errors.push_back(text);
    if (onError)
        onError(text);
}

std::optional<QString> RecordingDialogs::input(const QString& caption, const QString& prompt, const QString& value)
{
    calls.push_back({Kind::Input, caption, prompt, value, 0});
    if (answers.empty())
        throw NoAnswer();
    std::optional<QString> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

void RecordingDialogs::wait(int milliseconds)
{
    calls.push_back({Kind::Wait, {}, {}, {}, milliseconds});
    waits.push_back(milliseconds);
}

QApplication& application()
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    // Runs once; argc and argv are static because QApplication keeps references to them.
    static auto* app = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        QApplication* created = new ui::Application(argc, argv);
        return created;
    }();
    return *app;
}

}  // namespace ui::testing
