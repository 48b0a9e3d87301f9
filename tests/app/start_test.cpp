// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language chosen at the start, in a process of its own per
// case: by --lang among the toolkit's own arguments or by the environment,
// Russian otherwise; a code without a translation is told once on standard
// error and the start goes on in Russian.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

struct Start {
    QStringList args;
    const char* environment;  // TRIGGER_TRAINER_LANG, nullptr unset
    bool english;
    QString argumentsLeft;  // what the toolkit hands on
    int complaints;         // lines on standard error about the language
};

struct Seen {
    QString out;
    QString err;
    int status = -1;
};

Seen start(const Start& s)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TRIGGER_TRAINER_LANG"));
    if (s.environment) env.insert(QStringLiteral("TRIGGER_TRAINER_LANG"), QString::fromUtf8(s.environment));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(START_PROBE), s.args);
    Seen run;
    // A limit for a probe that hangs, not a measure: it ends by itself.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        run.err = QStringLiteral("the probe did not end");
        return run;
    }
    run.out = QString::fromUtf8(probe.readAllStandardOutput());
    run.err = QString::fromUtf8(probe.readAllStandardError());
    run.status = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    return run;
}

QString expectedOut(bool english, const QString& argumentsLeft)
{
    const char* texts = english ? "title: Choose an exercise\n"
                                  "tabs: Unclocked (latches)|Clocked\n"
                                  "asked: Your name|Enter your full name\n"
                                  "box: Flip-flops|OK\n"
                                  "buttons: OK|Cancel\n"
                                : "title: Выбор триггера\n"
                                  "tabs: Асинхронные|Синхронные\n"
                                  "asked: Ввод данных|Введите фамилию, имя, отчество\n"
                                  "box: Триггеры|ОК\n"
                                  "buttons: ОК|Отмена\n";
    return QString::fromUtf8(texts) + QStringLiteral("arguments: ") + argumentsLeft + QLatin1Char('\n');
}

TEST(Start, LanguageByOptionOrEnvironmentBesideTheToolkitsArguments)
{
    const QStringList en{QStringLiteral("--lang"), QStringLiteral("en")};
    const QStringList platform{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    const Start starts[] = {
        {{}, nullptr, false, QString(), 0},
        {en, nullptr, true, QStringLiteral("--lang en"), 0},
        {{QStringLiteral("--lang=en")}, nullptr, true, QStringLiteral("--lang=en"), 0},
        {{}, "en", true, QString(), 0},
        // The toolkit takes its own arguments on either side of --lang.
        {platform + en, nullptr, true, QStringLiteral("--lang en"), 0},
        {en + platform, nullptr, true, QStringLiteral("--lang en"), 0},
        {{QStringLiteral("--lang"), QStringLiteral("ru")}, "en", false, QStringLiteral("--lang ru"), 0},
        {{QStringLiteral("--lang"), QStringLiteral("de")}, nullptr, false, QStringLiteral("--lang de"), 1},
        {{}, "de", false, QString(), 1},
        {{QStringLiteral("--lang"), QStringLiteral("de")}, "en", false, QStringLiteral("--lang de"), 1},
    };
    static const QRegularExpression complaint(QStringLiteral("^trigger-trainer: .*$"),
                                              QRegularExpression::MultilineOption);
    for (const Start& s : starts) {
        SCOPED_TRACE(s.args.join(QLatin1Char(' ')).toStdString() + " with TRIGGER_TRAINER_LANG=" +
                     (s.environment ? s.environment : "(unset)"));
        const Seen run = start(s);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), expectedOut(s.english, s.argumentsLeft).toStdString());
        QStringList told;
        for (auto m = complaint.globalMatch(run.err); m.hasNext();) told << m.next().captured(0);
        ASSERT_EQ(told.size(), s.complaints) << run.err.toStdString();
        if (s.complaints > 0)
            EXPECT_EQ(told.front().toStdString(),
                      "trigger-trainer: no interface language \"de\" (there are: ru, en); the interface stays Russian");
    }
}

}  // namespace
