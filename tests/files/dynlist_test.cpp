// Dynamic file list definitions on disk: what a definition file reads as, what the New/Edit
// dialog's apply writes (and reads back), the questions and failures of writing, and opening a
// definition into the file list's or the Quick List's variables.
#include "core/files/dynlist.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/files/dynlist_open.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"
#include "tests/support/dynlist_fixture.h"
#include "tests/support/harness.h"

namespace {

// The list-opening callbacks note their names here instead of opening anything. It outlives the
// single test, so SetUp has to empty it.
std::vector<std::string> g_listOpened;

class DynList : public DynListFixture {
   protected:
    void SetUp() override {
        // The edition decides which message numbers appear and which lines are written, so the
        // tests start from this one and the Tolmar test switches it.
        s->edition = "Lumira";
        g_listOpened.clear();
        DialogCalls calls;
        calls.flistOpenApply = [](Session*) { g_listOpened.push_back("FLISTOPENVEK"); };
        calls.quickListOpen = [](Session*) { g_listOpened.push_back("FLISTQUICK"); };
        DialogCallsSet(s, &calls);
        // Whatever the setup left is cleared, so that tests comparing all messages or posted
        // commands see only their own.
        ts.ClearMessages();
        Posted();
    }
    // DynListRead hands its results over in session variables, with upper-case suffixes such as
    // SHOW.DIRS.
    std::string Read(const char* name) { return VarGet(s, std::string("DYNLIST.READ.") + name); }
    // The twenty DynListNew values of a definition, by suffix.
    void NewValues(const std::vector<std::pair<const char*, const char*>>& values) {
        // The defaults go in first and the given values over them, so a test names just what it
        // changes. Scope is set before the loop so that a test can still replace it with AllUsers.
        DynListNewDefaultsSet(s);
        VarSet(s, "DynListNew.Scope", "User");
        for (const auto& [name, value] : values)
            VarSet(s, std::string("DynListNew.") + name, value);
    }
};

// Keys match by exact case. The last line, path=/x, would otherwise replace /src/cobol, since a
// repeated key takes its last value.
TEST_F(DynList, PathAndTypeAloneKeepEveryOtherDefault) {
    Define(User(), "COBOL.dld", "Path=/src/cobol\nType=*.cbl\npath=/x\n");
    ASSERT_EQ(DynListRead(s, User(), "COBOL"), 0);
    EXPECT_EQ(Read("PATH"), "/src/cobol");
    EXPECT_EQ(Read("TYPE"), "*.cbl");
    EXPECT_EQ(Read("LISTSTYLE"), "FileList");
    EXPECT_EQ(Read("SHOW.FILES"), "TRUE");
    EXPECT_EQ(Read("SHOW.DIRS"), "FALSE");
    EXPECT_EQ(Read("OPENWITH"), "Edit");
    for (const char* a : {"ATTR.ARCHIVE", "ATTR.READONLY", "ATTR.SYSTEM", "ATTR.HIDDEN"})
        EXPECT_EQ(Read(a), "Ignore") << a;
    EXPECT_EQ(Read("DESCRIPTION"), "");
}

TEST_F(DynList, LinesEndAtLineFeedsAndKeepTheirFirst255Characters) {
    struct Case {
        const char* what;
        std::string text;
        const char* var;
        std::string want;
    };
    // The key and its equals sign take 12 characters, so a line cut at 255 keeps 243 of these 300.
    // In the tail case the first 255 characters are used up exactly, and QueueCmd=END behind them
    // must be dropped, not read as a line of its own.
    const std::string longText(300, 'd');
    const Case cases[] = {
        {"CR LF ends", "Type=*.c\r\nPath=/a\r\n", "TYPE", "*.c"},
        {"the last of a repeated key", "Type=*.c\nType=*.h\n", "TYPE", "*.h"},
        {"no final line end", "Path=/a\nType=*.x", "TYPE", "*.x"},
        {"a CR inside cuts the value", "Type=*.c\rQueueCmd=SAVE\n", "QUEUECMD", ""},
        {"long line cut", "Description=" + longText + "\n", "DESCRIPTION",
         std::string(255 - 12, 'd')},
        {"a long line's tail is no line", "Description=" + std::string(243, 'd') + "QueueCmd=END\n",
         "QUEUECMD", ""},
        {"blank before the key", " Type=*.c\n", "TYPE", "*.*"},
        {"empty file", "", "PATH", "/"},
    };
    // The same file is rewritten for each case, and a key it does not set must read as its
    // default, not as the value of an earlier case. The empty file therefore gives the path /
    // although a former case read /a.
    for (const Case& c : cases) {
        Define(User(), "CASE.dld", c.text);
        ASSERT_EQ(DynListRead(s, User(), "CASE"), 0) << c.what;
        EXPECT_EQ(Read(c.var), c.want) << c.what;
    }
}

// Both the name and the extension differ in case from what is asked for, so the lookup cannot rest
// on the exact spelling COBOL.dld.
TEST_F(DynList, AFileNamedInAnotherCaseIsTheOneRead) {
    Define(User(), "cobol.Dld", "Type=*.cob\n");
    ASSERT_EQ(DynListRead(s, User(), "COBOL"), 0);
    EXPECT_EQ(Read("TYPE"), "*.cob");
}

TEST_F(DynList, AMissingDefinitionSaysSoAndLeavesTheDefaults) {
    Define(User(), "OLD.dld", "Type=*.old\n");
    // This read leaves *.old in the variables, so the *.* found after the failed read shows that
    // the defaults are set again even when no file opens.
    DynListRead(s, User(), "OLD");
    EXPECT_EQ(DynListRead(s, User(), "GONE"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "DLGDYNLIST30:  Unable to open Dynamic File List definition file for read:\n\n" +
                  User() + "/GONE.dld");
    EXPECT_EQ(Read("TYPE"), "*.*");
    EXPECT_EQ(DynListOpenList(s, User(), "GONE"), -1);
    EXPECT_TRUE(g_listOpened.empty());
}

// Empty attributes are written as lines with nothing after the equals sign, while an empty
// description, command, profile or macro gets no line. ShowDirs gets none either when FALSE, but
// ShowFiles does.
TEST_F(DynList, WritingKeepsTheRulesOfEachLine) {
    NewValues({{"Name", "PLAIN"},
               {"Path", "/src"},
               {"Show.Files", "FALSE"},
               {"Attr.Archive", ""},
               {"Attr.ReadOnly", ""},
               {"Attr.System", ""},
               {"Attr.Hidden", ""},
               {"ListStyle", "FileList"}});
    ASSERT_EQ(DynListWrite(s), 0);
    EXPECT_EQ(ts.ReadFile(User() + "/PLAIN.dld"),
              "Path=/src\nListStyle=FileList\nType=*.*\nScope=User\nShowFieldSize=TRUE\n"
              "ShowFieldDate=TRUE\nShowFieldAttr=TRUE\nShowFieldAction=TRUE\nShowFiles=FALSE\n"
              "OpenWith=Edit\nAttrArchive=\nAttrReadOnly=\nAttrSystem=\nAttrHidden=\n");
    // SHOW.DIRS comes back FALSE from the default, having no line. The attributes come back empty
    // and not as Ignore, so a key with nothing after it counts as a value and differs from a
    // missing key.
    ASSERT_EQ(DynListRead(s, User(), "PLAIN"), 0);
    EXPECT_EQ(Read("SHOW.DIRS"), "FALSE");
    EXPECT_EQ(Read("SHOW.FILES"), "FALSE");
    for (const char* a : {"ATTR.ARCHIVE", "ATTR.READONLY", "ATTR.SYSTEM", "ATTR.HIDDEN"})
        EXPECT_EQ(Read(a), "") << a;
}

TEST_F(DynList, AWrittenDefinitionReadsBackWhole) {
    // The style, the Show.Dirs and Show.Files switches, the open action and the attributes all
    // differ from their defaults, so a value lost in writing or reading would show.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"Description", "All the sources"},
        {"Path", "/home/tester/src"},
        {"ListStyle", "QuickList"},
        {"Type", "*.c;*.h"},
        {"Scope", "User"},
        {"QueueCmd", "SORT DATE"},
        {"Profile", "CSRC"},
        {"Imacro", "init.c"},
        {"Xmacro", "exit.c"},
        {"Show.Field.Size", "FALSE"},
        {"Show.Field.Date", "FALSE"},
        {"Show.Field.Attr", "FALSE"},
        {"Show.Field.Action", "FALSE"},
        {"Show.Dirs", "TRUE"},
        {"Show.Files", "FALSE"},
        {"OpenWith", "Browse"},
        {"Attr.Archive", "On"},
        {"Attr.ReadOnly", "Off"},
        {"Attr.System", "On"},
        {"Attr.Hidden", "Off"},
    };
    NewValues(values);
    // The name is set apart from the table because it picks the file and is not among the values
    // compared below.
    VarSet(s, "DynListNew.Name", "ROUND");
    ASSERT_EQ(DynListWrite(s), 0);
    ASSERT_EQ(DynListRead(s, User(), "ROUND"), 0);
    for (const auto& [name, value] : values) {
        std::string suffix = name;
        // The dialog's suffixes are in mixed case and the read ones in upper case, so Show.Dirs
        // becomes SHOW.DIRS. The cast is needed because toupper is undefined for negative char
        // values.
        for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(Read(suffix.c_str()), value) << name;
    }
}

TEST_F(DynList, AValueStaysOneLine) {
    // Written as it is, the text after the line feed would become a line of the file and read back
    // as a command. The value is cut at the line feed instead.
    NewValues({{"Name", "ONE"}, {"Description", "text\nQueueCmd=END"}});
    ASSERT_EQ(DynListWrite(s), 0);
    ASSERT_EQ(DynListRead(s, User(), "ONE"), 0);
    EXPECT_EQ(Read("DESCRIPTION"), "text");
    EXPECT_EQ(Read("QUEUECMD"), "");
}

TEST_F(DynList, ANewListOverAnOldOneAsksFirst) {
    std::string path = Define(User(), "KEEP.dld", "Type=*.old\n");
    NewValues({{"Name", "KEEP"}, {"Type", "*.new"}});
    ts.SetAnswers("CANCEL");
    // A refusal returns 1, apart from the -1 of a failure. The old file stays as it was and the
    // dialog is posted again, so the user can choose another name.
    EXPECT_EQ(DynListWrite(s), 1);
    EXPECT_EQ(ts.LastMessage(), "OK to overwrite existing Dynamic File List 'KEEP'?");
    EXPECT_EQ(ts.ReadFile(path), "Type=*.old\n");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTNEW"});
    ts.SetAnswers("OK");
    EXPECT_EQ(DynListWrite(s), 0);
    EXPECT_NE(ts.ReadFile(path).find("Type=*.new\n"), std::string::npos);
    // An edit writes over its own file without a question.
    VarSet(s, "DynListNew.Mode", "Edit");
    VarSet(s, "DynListNew.Type", "*.third");
    // The answered question is still among the messages, so they are cleared before checking that
    // an edit asks nothing.
    ts.ClearMessages();
    EXPECT_EQ(DynListWrite(s), 0);
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_NE(ts.ReadFile(path).find("Type=*.third\n"), std::string::npos);
}

TEST_F(DynList, AnAllUsersListMakesItsFolder) {
    // With the folder gone, the write can succeed only by making it again.
    OsRemoveDir(All());
    NewValues({{"Name", "SHARED"}, {"Scope", "AllUsers"}});
    ASSERT_EQ(DynListWrite(s), 0);
    EXPECT_TRUE(OsIsFile(All() + "/SHARED.dld"));
    EXPECT_FALSE(OsExists(User() + "/SHARED.dld"));
}

TEST_F(DynList, AWriteThatFailsSaysSoAndBringsTheDialogBack) {
    // A directory under the file's own name makes the write fail whatever permissions the user
    // has. Edit mode keeps the overwrite question out of the way.
    OsMakeDirs(User() + "/BUSY.dld", 0700);
    NewValues({{"Name", "BUSY"}, {"Mode", "Edit"}});
    EXPECT_EQ(DynListWrite(s), -1);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(ts.LastMessage().rfind(
                  "DLGDYNLIST35:  Unable to write Dynamic File List definition file:\n\n" + User() +
                      "/BUSY.dld",
                  0),
              0u)
        << ts.LastMessage();
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTNEW"});
}

// The AllUsers scope has no effect in this edition: the file is found in the user's own folder,
// and neither key is written even though both were given.
TEST_F(DynList, TheTolmarEditionHasNoStyleNorScope) {
    s->edition = "Tolmar";
    NewValues({{"Name", "PANEL"}, {"Scope", "AllUsers"}, {"ListStyle", "QuickList"}});
    ASSERT_EQ(DynListWrite(s), 0);
    std::string text = ts.ReadFile(User() + "/PANEL.dld");
    EXPECT_EQ(text.find("ListStyle="), std::string::npos) << text;
    EXPECT_EQ(text.find("Scope="), std::string::npos) << text;
    // Making the file and removing it again ensures that the definition is absent when it is read.
    // The failure then carries number 20 where the other edition has 30.
    Define(User(), "GONE.dld", "");
    OsRemoveFile(User() + "/GONE.dld");
    EXPECT_EQ(DynListRead(s, User(), "GONE"), -1);
    EXPECT_EQ(ts.Messages().back().find("DLGDYNLIST20:  Unable to open Dynamic File List"), 0u);
}

TEST_F(DynList, AQuickListOpensUnlockedAtItsTop) {
    Define(User(), "QUICK.dld",
           "Path=/q\nListStyle=QuickList\nType=*.q\nShowDirs=TRUE\nOpenWith=View\n");
    // The lock and the top line start with other values, so the checks show that opening resets
    // them. SHOW.FILES is not in the definition and comes from the defaults.
    VarSet(s, "ZQL.LOCK", "TRUE");
    VarSet(s, "FLISTQUICK.LIST.TOP", "12");
    ASSERT_EQ(DynListOpenList(s, User(), "QUICK"), 0);
    EXPECT_EQ(VarGet(s, "ZQL.PATH"), "/q");
    EXPECT_EQ(VarGet(s, "ZQL.TYPE"), "*.q");
    EXPECT_EQ(VarGet(s, "ZQL.SHOW.DIRS"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZQL.SHOW.FILES"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZQL.OPENWITH"), "View");
    EXPECT_EQ(VarGet(s, "ZQL.LOCK"), "FALSE");
    EXPECT_EQ(VarGet(s, "FLISTQUICK.LIST.TOP"), "0");
    EXPECT_EQ(VarGet(s, "ZOPEN.DIRMASK"), "*.*");
    EXPECT_EQ(g_listOpened, std::vector<std::string>{"FLISTQUICK"});
}

TEST_F(DynList, AFileListOpensFromTheOpenVariables) {
    Define(User(), "FILES.dld",
           "Path=/f\nType=*.f\nProfile=FORT\nQueueCmd=SORT SIZE\nAttrHidden=Off\n");
    // These stand for values left by an earlier open. The definition has no keys for them, so
    // opening must reset them or the old mask and record length would apply to the new list.
    VarSet(s, "ZOPEN.RECURS", "TRUE");
    VarSet(s, "ZOPEN.DIRMASK", "a*");
    VarSet(s, "ZOPEN.MAXRECLEN", "80");
    ASSERT_EQ(DynListOpenList(s, User(), "FILES"), 0);
    EXPECT_EQ(VarGet(s, "ZOPEN.PATH"), "/f");
    EXPECT_EQ(VarGet(s, "ZOPEN.TYPE"), "*.f");
    EXPECT_EQ(VarGet(s, "ZOPEN.RECURS"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZOPEN.DIRMASK"), "*.*");
    EXPECT_EQ(VarGet(s, "ZOPEN.MAXRECLEN"), "");
    EXPECT_EQ(VarGet(s, "ZOPEN.PROFILE"), "FORT");
    EXPECT_EQ(VarGet(s, "ZOPEN.QUEUECMD"), "SORT SIZE");
    EXPECT_EQ(VarGet(s, "ZOPEN.ATTR.HIDDEN"), "Off");
    EXPECT_EQ(VarGet(s, "ZOPEN.OPENWITH"), "Edit");
    // Without a ListStyle line the definition counts as a file list, so this callback runs and not
    // the Quick List's.
    EXPECT_EQ(g_listOpened, std::vector<std::string>{"FLISTOPENVEK"});
}

TEST_F(DynList, ASharedDefinitionOthersCanWriteAsksBeforeItsCommands) {
    std::string path =
        Define(All(), "PLANTED.dld", "Path=/p\nQueueCmd=SYSTEM rm\nImacro=evil.c\nXmacro=x.c\n");
    // The mode is set outright because the one a new file gets depends on the process's umask.
    // Write permission for others is what brings up the question.
    ASSERT_EQ(OsChmod(path, 0666), 0);
    ts.SetAnswers("NO");
    // Answering NO does not stop the open: it returns 0 and the path is set, but the queued
    // command and both macros are left empty.
    ASSERT_EQ(DynListOpenList(s, All(), "PLANTED"), 0);
    EXPECT_NE(ts.LastMessage().find("may have been changed by another user"), std::string::npos);
    EXPECT_EQ(VarGet(s, "ZOPEN.PATH"), "/p");
    EXPECT_EQ(VarGet(s, "ZOPEN.QUEUECMD"), "");
    EXPECT_EQ(VarGet(s, "ZOPEN.IMACRO"), "");
    EXPECT_EQ(VarGet(s, "ZOPEN.XMACRO"), "");
    ts.SetAnswers("YES");
    ASSERT_EQ(DynListOpenList(s, All(), "PLANTED"), 0);
    EXPECT_EQ(VarGet(s, "ZOPEN.QUEUECMD"), "SYSTEM rm");

    // The user's own shared definition, closed to others, opens without a question.
    ASSERT_EQ(OsChmod(path, 0644), 0);
    ts.ClearMessages();
    ASSERT_EQ(DynListOpenList(s, All(), "PLANTED"), 0);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(VarGet(s, "ZOPEN.IMACRO"), "evil.c");
}

}  // namespace
