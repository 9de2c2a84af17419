// A running macro's variables: names kept whole, values, arrays across their element blocks.
#include "core/macro/macro_var.h"

#include <gtest/gtest.h>

#include "tests/core/macro/macro_test_support.h"

namespace {

// Exercises macro variables directly on a compile block, without compiling a source: creation,
// lookup, text values and arrays. Each test builds its own session and block, and the block must
// outlive the variables made with it. Failures show as a null result together with the block's
// error state, so both are checked. Here 63 characters pass and 64 are refused.
TEST(MacroVar, NameLongerThan63IsRefusedNotCut) {
    TestSession t;
    TestBlock tb(t, t.root());
    EXPECT_NE(VarNew(tb.b, std::string(63, 'v')), nullptr);
    EXPECT_EQ(tb.b->errorCode, 0);
    EXPECT_EQ(VarNew(tb.b, std::string(64, 'v')), nullptr);
    EXPECT_EQ(tb.b->errorCode, -1);
    EXPECT_EQ(tb.b->lastError, "VarNew: name too long: " + std::string(64, 'v'));
    // No source has been loaded into the block, so the error is filed under "Unknown file" at
    // (1,1).
    EXPECT_EQ(ErrorFileLines(t), (std::vector<std::string>{
                                     "Unknown file", "Unknown file(1,1) VarNew: name too long: " +
                                                         std::string(64, 'v')}));
}

TEST(MacroVar, ValuesAndLookup) {
    TestSession t;
    TestBlock tb(t, t.root());
    DList list;
    MacroVar* a = VarNew(tb.b, "a");
    MacroVar* upper = VarNew(tb.b, "A");
    DListAppend(&list, a);
    DListAppend(&list, upper);
    // Lookup respects case: "a" and "A" are two variables in one list.
    EXPECT_EQ(MacroVarLookup(tb.b, &list, "A"), upper);
    EXPECT_EQ(MacroVarLookup(tb.b, &list, "b"), nullptr);
    tb.b->result = VarNew(tb.b, "RESULT");
    // RESULT was never appended to the list; lookup finds it through the block.
    EXPECT_EQ(MacroVarLookup(tb.b, &list, "RESULT"), tb.b->result);

    MacroVarSetText(tb.b, a, "");
    EXPECT_EQ(a->value, nullptr);  // an empty text leaves a missing buffer missing
    MacroVarSetText(tb.b, a, "short");
    MacroVarSetText(tb.b, a, "a longer value");
    EXPECT_EQ(MacroVarText(a), "a longer value");
    // A shorter text after a longer one must leave no tail of the old value.
    MacroVarSetText(tb.b, a, "x");
    EXPECT_EQ(MacroVarText(a), "x");
    MacroVarSetText(tb.b, a, "");
    EXPECT_EQ(MacroVarText(a), "");
    // A null variable is accepted and nothing happens.
    MacroVarSetText(tb.b, nullptr, "ignored");
}

TEST(MacroVar, ArrayElementsAcrossBlocks) {
    TestSession t;
    TestBlock tb(t, t.root());
    MacroVar* arr = VarNew(tb.b, "argv");
    arr->type = MVAR_STRING;
    arr->isArray = arr->isGlobal = arr->isPointer = true;
    for (int i = 0; i < 120; ++i) {
        MacroVar* e = MacroArrayAppend(tb.b, arr);
        ASSERT_NE(e, nullptr);
        MacroVarSetText(tb.b, e, std::to_string(i));
    }
    EXPECT_EQ(arr->count, 120);
    // Blocks hold 50 elements, so 49 and 50, and 99 and 100, lie on either side of a block
    // boundary.
    for (int i : {0, 49, 50, 99, 100, 119}) {
        MacroVar* e = MacroArrayGet(tb.b, arr, i);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(MacroVarText(e), std::to_string(i));
        // Elements take over the array's type, flags and name.
        EXPECT_TRUE(e->isElement && e->isGlobal && e->isPointer);
        EXPECT_EQ(e->type, MVAR_STRING);
        EXPECT_STREQ(e->name, "argv");
    }
    // Valid indexes run from 0 to count - 1; outside them the result is null.
    EXPECT_EQ(MacroArrayGet(tb.b, arr, 120), nullptr);
    EXPECT_EQ(MacroArrayGet(tb.b, arr, -1), nullptr);
    MacroVarFree(tb.b, arr);
}

TEST(MacroVar, ElementsOfManyBlocksFoundInAnyOrder) {
    TestSession t;
    TestBlock tb(t, t.root());
    MacroVar* arr = VarNew(tb.b, "w");
    arr->type = MVAR_STRING;
    arr->isArray = true;
    // 2,000 blocks: the block index grows many times while elements are appended.
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i)
        MacroVarSetText(tb.b, MacroArrayAppend(tb.b, arr), std::to_string(i));
    // Steps of 997 skip about 20 blocks at a time, backwards, so a lookup that only works in
    // sequence would fail.
    for (int i = kCount - 1; i >= 0; i -= 997)
        EXPECT_EQ(MacroVarText(MacroArrayGet(tb.b, arr, i)), std::to_string(i));
    // The loop ends at 299 (99999 - 100 * 997), so element 0 needs its own check.
    EXPECT_EQ(MacroVarText(MacroArrayGet(tb.b, arr, 0)), "0");
    EXPECT_EQ(MacroVarText(MacroArrayGet(tb.b, arr, kCount - 1)), std::to_string(kCount - 1));
    MacroVarFree(tb.b, arr);
}

}  // namespace
