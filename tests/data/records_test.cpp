/*
 * Checks that a record with one input set survives encoding and decoding.
 */
#include "data/records.h"
#include <gtest/gtest.h>
TEST(Records, Placeholder) { trig::TTriggerInf r; r.SynthInputs[0] = "R "; EXPECT_EQ(trig::decodeInf(trig::encode(r)), r); }
