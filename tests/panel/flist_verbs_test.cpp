// The file services a panel file list's line commands run: the one-letter verbs widened, the
// shared services reached, the panel's own ones refusing what does not exist.
#include "panel/flist_verbs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

// Runs file services directly by verb and path, without a list or Enter, and checks how verbs are
// widened, what is returned and which messages appear. Dispatch takes a letter or a full word.
// Zero means that nothing failed, which includes a declined delete and a verb with no work here,
// while refusals return nonzero and say why.
TEST(PanelFileVerbs, OneLetterVerbsAreWidenedAndAnyOtherTextKept) {
    struct Case {
        const char* given;
        const char* word;
    };
    // The last four rows must come back unchanged: S and Z are single letters with no wider form,
    // and longer text is never looked at by its first letter, so EE does not become EDIT.
    for (const Case& c : std::vector<Case>{{"B", "BROWSE"},
                                           {"C", "COPY"},
                                           {"D", "DELETE"},
                                           {"E", "EDIT"},
                                           {"I", "INFO"},
                                           {"M", "MOVE"},
                                           {"O", "OPEN"},
                                           {"P", "PRINT"},
                                           {"R", "RENAME"},
                                           {"T", "TOUCH"},
                                           {"U", "USERCMD"},
                                           {"V", "VIEW"},
                                           {"W", "WITH"},
                                           {"X", "XCLUDE"},
                                           {"S", "S"},
                                           {"Z", "Z"},
                                           {"EE", "EE"},
                                           {"RESTORE", "RESTORE"}})
        EXPECT_EQ(PanelFileVerbWiden(c.given), c.word) << c.given;
}

TEST(PanelFileVerbs, DeleteAsksOnlyWhenTheOptionSaysSo) {
    TestSession t;
    Session* s = t.session();
    std::string kept = t.WriteFile("d/kept.txt", "x\n");
    std::string gone = t.WriteFile("d/gone.txt", "x\n");
    VarSet(s, "ZFLOPTION.CONFIRMDELETE", "TRUE");
    // The answer must be queued before the delete runs, because the question is asked inside the
    // dispatch.
    t.SetAnswers("NO");
    // Declining is the user's choice and not an error, so the result is 0 although the file stays.
    EXPECT_EQ(PanelFileVerbDispatch(s, kept, "D"), 0);
    EXPECT_TRUE(OsExists(kept));
    // The question is recorded like any message, which is how the test knows that it was asked
    // once.
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_EQ(t.LastMessage(), "OK to delete file?\n\n" + kept);

    t.ClearMessages();
    VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
    // The full word reaches the same service as D.
    EXPECT_EQ(PanelFileVerbDispatch(s, gone, "DELETE"), 0);
    EXPECT_FALSE(OsExists(gone));
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

TEST(PanelFileVerbs, SharedServicesReportTheirRefusalsAndOthersDoNothing) {
    TestSession t;
    Session* s = t.session();
    std::string folder = t.root() + "/d";
    t.WriteFile("d/a.txt", "x\n");
    EXPECT_NE(PanelFileVerbDispatch(s, folder, "T"), 0);
    EXPECT_EQ(t.LastMessage(), "FILESERV55:  Can not TOUCH directory.");
    t.ClearMessages();
    EXPECT_NE(PanelFileVerbDispatch(s, folder + "/none.txt", "I"), 0);
    // Two messages come from one request, in this order; comparing the whole list catches a lost
    // or repeated one.
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{"FILESERV27:  " + folder + "/none.txt does not exist.",
                                        "FILESERV35:  '" + folder + "/none.txt' does not exist"}));
    t.ClearMessages();
    EXPECT_NE(PanelFileVerbDispatch(s, folder + "/none.txt", "R"), 0);
    EXPECT_EQ(t.LastMessage(), "FILESERV45:  " + folder + "/none.txt does not exist.");
    t.ClearMessages();
    // These verbs return 0 and stay silent even on an existing file, so a caller cannot take 0 as
    // proof that something was done.
    for (const char* nothing : {"S", "X", "COPY", "MOVE", "SELECT", "Q"})
        EXPECT_EQ(PanelFileVerbDispatch(s, folder + "/a.txt", nothing), 0) << nothing;
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}
