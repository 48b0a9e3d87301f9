// SPDX-License-Identifier: GPL-3.0-or-later
// The trigger type of a catalogue name, failing the test when it has none.
#pragma once

#include <gtest/gtest.h>

#include "tools/generators/catalogue/trigger.h"

inline trig::catalogue::TriggerType type(const char* name)
{
    auto t = trig::catalogue::parseTrigger(name);
    EXPECT_TRUE(t) << name;
    return t.value_or(trig::catalogue::TriggerType{});
}
