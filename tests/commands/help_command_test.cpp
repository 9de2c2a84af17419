// HELP as typed in both editions: the second instance's arguments (seen through recording
// starters) for help on a command and the named documents, found without regard to case in
// ZPATH.HELP; the help profile's bounds; context help for the dialog or file list on top; the
// informational operands.
#include "core/commands/help_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"
#include "tests/support/files_fixture.h"

namespace {

std::vector<std::vector<std::string>> g_starts;
int g_startResult = 0;

class HelpCommandTest : public FilesTest {
   protected:
    std::string install = ts.root() + "/inst dir";
    std::string help = install + "/HELP";

    void SetUp() override {
        FilesTest::SetUp();
        g_starts.clear();
        g_startResult = 0;
        s()->programPath = "/opt/vek/bin/TolmarEdition";
        s()->installFolder = install;
        s()->profileLoaded = true;
        VarSet(s(), "ZPATH.HELP", help);
        VarSet(s(), "ZPATH.TEMP", ts.root() + "/temp");
        OsMakeDirs(ts.root() + "/temp", 0700);
        for (const char* doc :
             {"PcmdEdit.help", "PcmdGen.help", "PcmdFlist.help", "faq.help", "dlg_keys.help",
              "dlg_flistvek.help", "dlg_filelist.help", "dlg_fileprof.help"})
            ts.WriteFile("inst dir/HELP/" + std::string(doc), "TOPIC: Introduction\n");
        WriteFp("HELP", "Bounds=1,255\n");
        WriteFp("TXT", "Bounds=1,64000\n");
        auto record = [](const std::vector<std::string>& argv) {
            g_starts.push_back(argv);
            return g_startResult;
        };
        ProcessCallsSet(s(), {record, record, record});
    }

    void Edition(const char* edition) {
        s()->edition = edition;
        if (std::string(edition) == "Lumira") {
            s()->programPath = "/opt/vek/bin/LumiraEdition";
            GeneralCommandsInstall(s());
        }
    }
    // An edit task on top, as HELP typed on its command line finds it.
    void EditTask() {
        Open(ts.WriteFile("task.txt", ""), "TXT", {"x"});
        DisplayFramePush(s(), "task", "task.txt");
        ts.ClearMessages();
    }
    void Run(const std::string& text) {
        g_starts.clear();
        ts.ClearMessages();
        ts.Run(text);
    }
    std::vector<std::string> Start(const std::string& browse, const std::string& commands = "") {
        std::vector<std::string> argv{s()->programPath, "-B" + browse};
        if (!commands.empty()) argv.push_back("-S" + commands);
        return argv;
    }
    std::string TopKind() {
        const DisplayFrame* top = DisplayFrameTop(s());
        return top ? top->kind + " " + top->name : "";
    }
};

using Starts = std::vector<std::vector<std::string>>;

TEST_F(HelpCommandTest, HelpOnACommandOpensItsTablesDocumentAtItsTopic) {
    struct Case {
        const char* edition;
        const char* command;
        const char* document;
        const char* tail;
    };
    const Case cases[] = {
        {"Tolmar", "HELP find", "PcmdEdit.help",
         "FIND EOL \"TOPIC: FIND\";.help;locate .help;up 1;reset;cursor"},
        {"Tolmar", "help   Swap", "PcmdGen.help",
         "FIND EOL \"TOPIC: SWAP\";.help;locate .help;up 1;reset;cursor"},
        {"Lumira", "HELP find", "PcmdEdit.help",
         "FIND EOL \"TOPIC: FIND\";.A;locate .A;up 1;reset;cursor"},
        {"Lumira", "HELP swap", "PcmdGen.help",
         "FIND EOL \"TOPIC: SWAP\";.A;locate .A;up 1;reset;cursor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.command);
        Edition(c.edition);
        EditTask();
        Run(c.command);
        EXPECT_EQ(g_starts, Starts{Start(help + "/" + c.document, c.tail)});
        EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        // The frame pushed around the start (Lumira) is gone again.
        EXPECT_EQ(TopKind(), "task task.txt");
        DisplayFrameDrop(s());
    }
    // The Tolmar edition writes its profile first: the new instance starts with its settings.
    EXPECT_TRUE(OsExists(UserFolderPath(s(), "System") + "/VEKRQ.prf"));
}

TEST_F(HelpCommandTest, AnUnknownCommandIsNamedAsTypedAndAMenuIsShownAgain) {
    EditTask();
    Run("HELP xyz");
    EXPECT_TRUE(g_starts.empty());
    EXPECT_EQ(ts.LastMessage(), "HELP5:  Primary command not found:  'xyz'");
    DisplayFrameDrop(s());
    // A verb of the edit table is not one of the general context.
    HelpCommand(s(), "FIND");
    EXPECT_EQ(ts.LastMessage(), "HELP5:  Primary command not found:  'FIND'");

    DisplayFramePush(s(), "menu", "MAIN");
    HelpCommand(s(), "  Nosuch");
    EXPECT_EQ(ts.LastMessage(), "HELP5:  Primary command not found:  '  Nosuch'");
    EXPECT_EQ(TopKind(), "menu MAIN");
}

TEST_F(HelpCommandTest, NamedDocumentsAreFoundWithoutRegardToCase) {
    ts.WriteFile("inst dir/HELP/README_70.HELP", "x\n");
    struct Case {
        const char* operand;
        std::string document;  // "" when nothing starts
    };
    const Case cases[] = {
        {"faq", help + "/faq.help"},
        {"FAQS", help + "/faq.help"},
        {"  License", help + "/license.help"},
        {"README 70", help + "/README_70.HELP"},
        {"readme", help + "/readme_.help"},
        {"CTAGS Perl ", help + "/ctags_perl.help"},
        {"README ../x", ""},
        {"CTAGS a/b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        g_starts.clear();
        ts.ClearMessages();
        HelpCommand(s(), c.operand);
        if (c.document.empty()) {
            EXPECT_TRUE(g_starts.empty());
            EXPECT_NE(ts.LastMessage().find("HELP90:  "), std::string::npos) << ts.LastMessage();
        } else {
            EXPECT_EQ(g_starts, Starts{Start(c.document)});
            EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        }
    }
}

TEST_F(HelpCommandTest, NarrowHelpBoundsStopEveryOperandButTheInformationalOnes) {
    const char* text =
        "Current BOUNDS are 1 to 72, HELP needs BOUNDS of 1 to 128 (or greater).\n\nPlease reset "
        "BOUNDs then re-invoke HELP.";
    for (const char* edition : {"Tolmar", "Lumira"}) {
        SCOPED_TRACE(edition);
        Edition(edition);
        g_starts.clear();
        const bool tolmar = std::string(edition) == "Tolmar";
        WriteFp(tolmar ? "HELP" : "TXT", "Bounds=1,72\n");
        for (const char* op : {"find", "faq", "README 70", "DIALOG HELPTOC", "CTAGS", "xyz"}) {
            ts.ClearMessages();
            HelpCommand(s(), op);
            EXPECT_EQ(ts.LastMessage(), std::string(tolmar ? "HELP50:  " : "HELP80:  ") + text)
                << op;
        }
        EXPECT_TRUE(g_starts.empty());
        ts.ClearMessages();
        HelpCommand(s(), "UNINSTALLNOW");
        EXPECT_EQ(ts.LastMessage(), "To uninstall VEK/" + VarGet(s(), "ZVEKEDITION") + "Edition " +
                                        VarGet(s(), "ZVEKVERSION") +
                                        "\n\n1) Terminate VEK.\n\n2) Delete the following "
                                        "directory:\n\n" +
                                        install);
        WriteFp(tolmar ? "HELP" : "TXT", "Bounds=2,255\n");
        ts.ClearMessages();
        HelpCommand(s(), "faq");
        EXPECT_NE(ts.LastMessage().find("Current BOUNDS are 2 to 255"), std::string::npos);
        WriteFp(tolmar ? "HELP" : "TXT", "Bounds=1,128\n");
        ts.ClearMessages();
        HelpCommand(s(), "faq");
        EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    }
}

TEST_F(HelpCommandTest, AFailedStartIsReportedInEachEditionsWords) {
    g_startResult = -1;
    HelpCommand(s(), "faq");
    EXPECT_EQ(ts.LastMessage(),
              "HELP45:  Unable to start new VEK process to browse HELP document.");
    Edition("Lumira");
    ts.ClearMessages();
    HelpCommand(s(), "faq");
    EXPECT_EQ(ts.LastMessage(), "HELP75:  Unable to create new process for HELP:\n\n" +
                                    s()->programPath + " -B" + help + "/faq.help");
    EXPECT_EQ(DisplayFrameTop(s()), nullptr);
}

TEST_F(HelpCommandTest, ContextHelpShowsTheDocumentOfTheDialogOnTop) {
    Edition("Lumira");
    Run("HELP");
    EXPECT_EQ(ts.LastMessage(),
              "There is no context specific help for idle context.\n\nFor general help, click on "
              "menu 'Help'.");
    EXPECT_TRUE(g_starts.empty());

    // A dialog of the context table takes its topic's document; a property sheet its key's.
    struct Case {
        const char* kind;
        const char* name;
        std::string key;
        std::string document;
    };
    const Case cases[] = {
        {"dialog", "KEYSPFSHIFT", "", help + "/dlg_keys.help"},
        {"dialog", "keyspfshift", "", help + "/dlg_keys.help"},
        {"dialog", "PSBOOL", "FILEPROFILE", help + "/dlg_fileprof.help"},
        {"filelist", "/data", "", help + "/dlg_flistvek.help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayFramePush(s(), c.kind, c.name);
        s()->help.propertySheetKey = c.key;
        g_starts.clear();
        ts.ClearMessages();
        HelpCommand(s(), "");
        EXPECT_EQ(g_starts, Starts{Start(c.document)});
        EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        EXPECT_EQ(TopKind(), std::string(c.kind) + " " + c.name);
        DisplayFrameDrop(s());
    }

    // No document: the message, and the dialog's frame is popped.
    DisplayFramePush(s(), "task", "t");
    DisplayFramePush(s(), "dialog", "MyDialog");
    Run("HELP");
    EXPECT_TRUE(g_starts.empty());
    EXPECT_EQ(ts.LastMessage(),
              "There is no context specific help for dialog:\n\nMYDIALOG\n\nFor general help, "
              "click on menu 'Help'.");
    EXPECT_EQ(TopKind(), "task t");
}

TEST_F(HelpCommandTest, TolmarContextHelpKeepsTheDialogAndNamesTheMenuBar) {
    HelpCommand(s(), "");
    EXPECT_TRUE(ts.Messages().empty());
    DisplayFramePush(s(), "filelist", "/data");
    HelpCommand(s(), "");
    EXPECT_EQ(g_starts, Starts{Start(help + "/dlg_filelist.help")});
    DisplayFramePush(s(), "dialog", "PSLIST");
    s()->help.propertySheetKey = "FILEPROF";
    g_starts.clear();
    HelpCommand(s(), "");
    EXPECT_EQ(g_starts, Starts{Start(help + "/dlg_fileprof.help")});
    DisplayFrameDrop(s());

    DisplayFramePush(s(), "dialog", "MYDIALOG");
    for (const char* style : {"Legacy", "ModernH"}) {
        VarSet(s(), "ZMENUSTYLE", style);
        ts.ClearMessages();
        HelpCommand(s(), "");
        EXPECT_EQ(
            ts.LastMessage(),
            std::string("HELP10:  There is no context specific help for dialog:\n\nMYDIALOG") +
                (std::string(style) == "ModernH"
                     ? "\n\nFor general help, click on 'Help' in menubar above."
                     : ""));
        EXPECT_EQ(TopKind(), "dialog MYDIALOG");
    }
}

TEST_F(HelpCommandTest, DialogOperandsStartTheEditionsDialogsByExactName) {
    // The Tolmar edition starts its own panel dialogs (here the stand-in box).
    const std::pair<const char*, const char*> started[] = {{"DIALOG HELPTOC", "DIALOG HELPTOC"},
                                                           {"dialog  qrfgpcmd", "DIALOG QRFGPCMD"}};
    for (const auto& [op, box] : started) {
        ts.ClearMessages();
        HelpCommand(s(), op);
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{box});
    }
    for (const char* op : {"DIALOG QRFQLCMD", "DIALOG HELPTOCS", "DIALOG"}) {
        ts.ClearMessages();
        HelpCommand(s(), op);
        EXPECT_TRUE(ts.Messages().empty()) << op << ": " << ts.LastMessage();
    }
    Edition("Lumira");
    DisplayFramePush(s(), "task", "t");
    ts.ClearMessages();
    HelpCommand(s(), "DIALOG QRFQPCMD");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"DIALOG QRFQPCMD"});
    // A box in the dialog's place pushed no frame: the task's stays.
    EXPECT_EQ(TopKind(), "task t");
    // DIALOG as the start of a longer word is a command to explain.
    ts.ClearMessages();
    HelpCommand(s(), "DIALOGTEST");
    EXPECT_EQ(g_starts,
              Starts{Start(help + "/PcmdGen.help",
                           "FIND EOL \"TOPIC: DIALOGTEST\";.A;locate .A;up 1;reset;cursor")});
    EXPECT_TRUE(g_starts.size() == 1 && ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(HelpCommandTest, FieldsOfTheFileListAreBrowsedHere) {
    ts.WriteFile("inst dir/HELP/dlg_flistvek.help", "x\n");
    Edition("Lumira");
    ts.RecordDispatch();
    HelpCommand(s(), "flistfields");
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "BROWSE");
    EXPECT_EQ(ts.Dispatched()[0].operands, "'" + help + "/dlg_flistvek.help'");
    EXPECT_TRUE(g_starts.empty());
}

TEST_F(HelpCommandTest, LatestBuildWritesTheRequestAndTheStepsWithTheSupportAddress) {
    VarSet(s(), "ZSUPPORT.MAIL", "help@vek.test");
    ts.RecordDispatch();
    HelpCommand(s(), "GETLATESTBUILD");
    const std::string request = ts.ReadFile(ts.root() + "/temp/$VEKTEMP1.txt");
    EXPECT_EQ(request, "\n  My name is:\n\n  My current Build is:  " + VarGet(s(), "ZVEKBUILD") +
                           "\n\n  Please send me a link to the latest Build.\n\n");
    const std::string steps = ts.ReadFile(ts.root() + "/temp/$VEKTEMP2.txt");
    EXPECT_NE(steps.find("     Set 'To:' field:       help@vek.test\n"), std::string::npos);
    EXPECT_NE(steps.find("preset in the clipboard."), std::string::npos);
    EXPECT_EQ(steps.find("Windows"), std::string::npos);
    while (Task* t = SessionGetCurrentTask(s())) TaskDestroy(t);

    // A temporary folder that cannot be written: both files are reported.
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/missing");
    ts.ClearMessages();
    HelpCommand(s(), "GETLATESTBUILD");
    EXPECT_EQ(
        ts.Messages(),
        (std::vector<std::string>{
            "Unable to open temporary work file:\n\n" + ts.root() + "/missing/$VEKTEMP1.txt",
            "Unable to open temporary work file:\n\n" + ts.root() + "/missing/$VEKTEMP2.txt"}));
}

}  // namespace
