// Aliases from the Options files and PF keys reach the real command runner.
#include <gtest/gtest.h>

#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/options.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// The aliases are read into the session here, so a test's text passes the real runner's alias step
// and Dispatched() shows the verb and operands that come out.
struct KeysThroughRunner : ::testing::Test {
    TestSession t;
    Session* s = t.session();
    void SetUp() override {
        t.RecordDispatch();
        OptionsAliasCmdsRead(s, SessionGetAliasCmds(s));
        DisplayFramePush(s, "task", "T");
    }
};

TEST_F(KeysThroughRunner, BuiltInAliasFRunsFind) {
    t.Run("F abc");
    ASSERT_EQ(t.Dispatched().size(), 1u);
    EXPECT_EQ(t.Dispatched()[0].verb, "FIND");
    EXPECT_EQ(t.Dispatched()[0].operands, "abc");
}

TEST_F(KeysThroughRunner, PfKeyTakesTheCommandFieldAsOperands) {
    VarSet(s, "ZPF05.MAP", "RFIND");
    CommandField field;
    field.text = "abc";
    // The field has no submit callback, so the joined text "RFIND abc" goes to the runner, which
    // splits it again into verb RFIND and operands abc.
    PfKeyExecute(s, 5, &field);
    ASSERT_EQ(t.Dispatched().size(), 1u);
    EXPECT_EQ(t.Dispatched()[0].verb, "RFIND");
    EXPECT_EQ(t.Dispatched()[0].operands, "abc");
    EXPECT_EQ(field.text, "");
}

}  // namespace
