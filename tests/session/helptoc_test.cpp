// The help's fixed lists: the table of contents' layout the dialogs and the heading search rely
// on, and the quick-reference rows whose topics the documents carry.
#include "core/session/helptoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpToc, EveryEntryIsAKindWordAndATitlePaddedToTheWidth) {
    int chapters = 0;
    for (int i = 0; i < kHelpTocEntries; ++i) {
        std::string_view e = HelpTocTable[i];
        SCOPED_TRACE(std::string(e));
        EXPECT_EQ(e.size(), static_cast<size_t>(kHelpTocWidth));
        bool kind =
            e.starts_with("CHAPTER: ") || e.starts_with("TOPIC: ") || e.starts_with("SUBTOPIC: ");
        EXPECT_TRUE(kind);
        size_t title = e.find(": ") + 2;
        EXPECT_NE(e[title], ' ');
        if (e.starts_with("CHAPTER: ")) ++chapters;
    }
    EXPECT_EQ(chapters, 16);
    EXPECT_TRUE(HelpTocTable[kHelpTocEntries].empty());
}

TEST(HelpToc, ChaptersTopicsAndSubtopicsStandInTheirOrder) {
    EXPECT_EQ(HelpTocTable[0].substr(0, 21), "CHAPTER: Introduction");
    EXPECT_EQ(HelpTocTable[1].substr(0, 22), "TOPIC: Feature Summary");
    EXPECT_EQ(HelpTocTable[kHelpTocEntries - 1].substr(0, 34),
              "CHAPTER: Calling External Programs");
    // A subtopic follows its topic; the first one is under Specifying Strings.
    int first = -1;
    for (int i = 0; i < kHelpTocEntries && first < 0; ++i)
        if (HelpTocTable[i].starts_with("SUBTOPIC: ")) first = i;
    ASSERT_GT(first, 0);
    EXPECT_EQ(HelpTocTable[first - 1].substr(0, 25), "TOPIC: Specifying Strings");
    EXPECT_EQ(HelpTocTable[first].substr(0, 24), "SUBTOPIC: Simple Strings");
}

TEST(HelpToc, QuickReferenceListsOpenWithIntroduction) {
    EXPECT_EQ(QrfEditLcmdList[0], "Introduction");
    EXPECT_EQ(QrfEditLcmdList[kQrfEditLcmdRows - 1], "ZZ");
    EXPECT_EQ(QrfFlistLcmdList[0], "Introduction");
    EXPECT_EQ(QrfFlistLcmdList[17], "=======");
    EXPECT_EQ(QrfFlistLcmdList[kQrfFlistLcmdRows - 1], "PasteX");
}

}  // namespace
