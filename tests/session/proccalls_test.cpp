// The real starter that waits for a new instance: it returns once the program is ready or has
// ended, and says when nothing could be started.
#include "core/session/proccalls.h"

#include <gtest/gtest.h>

TEST(ProcessCalls, StartReadyReturnsWhenTheChildEndsAndFailsWhenNothingStarts) {
    const ProcessCalls calls = ProcessCallsDefaults();
    ASSERT_NE(calls.startReady, nullptr);
    EXPECT_EQ(calls.startReady({"/bin/true"}), 0);
    EXPECT_EQ(calls.startReady({"/no/such/program"}), -1);
}
