// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lab_start.h"

#include <QString>

#include <cstdio>

#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/results/outbox.h"
#include "core/results/result_file.h"
#include "core/settings.h"
#include "core/text.h"
#include "ui/dialogs.h"

namespace gui {

// Settles which results folder the session uses, reports the lab findings, then empties the
// outbox. The folder name chosen first is read again when the delivery target is worked out, and
// the keepResults flag taken from the findings decides whether delivery runs at all, so these
// stages must stay in this order.
void startInLab(Session& session, const trig::LabSetup& setup)
{
    session.results = setup.resultsVariable;
    // The variable wins over the "results" entry of the configuration; when neither gives a value
    // the name stays empty, which stands for the default folder further down.
    if (session.results.empty())
        if (std::optional<std::string> configured = trig::configValue(setup.configText.value_or(""), "results"))
            session.results = *configured;
    const std::vector<trig::LabFinding> findings = trig::checkLab(setup);
    session.keepResults = trig::resultsKept(findings);
    if (!findings.empty()) {
        const std::string text = trig::labMessage(findings, setup.configFile);
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        QString shown = QString::fromStdString(text);
        shown.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        ui::dialogs().message(shown);
    }
    if (session.keepResults) return;
    // The default folder is the run's to make; a configured one is there.
    const std::filesystem::path folder = trig::resultsFolder(session.results, session.dir);
    const std::filesystem::path outbox = session.dir / trig::kOutboxFolder;
    if (!trig::platform::lookAt(outbox).exists) return;
    // Reached only once an outbox is known to exist, so a start with nothing waiting creates no
    // folder.
    if (session.results.empty()) trig::platform::makeFolders({}, folder);
    const trig::Delivery d = trig::deliverOutbox(outbox, folder);
    if (d.left > 0)
        std::fprintf(stderr, "%s\n",
                     trig::arg(trig::translate("Outbox", "В папке «%1» остались недоставленные результаты (%2): %3"),
                               {outbox.string(), std::to_string(d.left), trig::fileErrorCause(d.error)})
                         .c_str());
}

}  // namespace gui
