// The Tolmar settings panels over the shipped dialog files: GENOPT writes OptionsGeneral.txt,
// PATHS tests each folder list and stores the good ones, MESSAGES and MESSAGEEDIT keep the
// message-action list and OptionsMessages.txt, MENUSTYLE changes the primary menu and the menu
// bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/task.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/ui/ui.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Drives the settings panels as a user would, by command, typed field and Enter, and checks each
// result in up to three places: the session's variables or message-action list, the option file on
// disk, and the frames left on the screen. A panel copies options into its own variables when it
// opens and puts them back on Enter, so options have to be set before the command that opens it.
// Refusals are checked for what they leave unchanged as well as for their message.
class TolmarSettings : public ShippedDialogs {
   protected:
    std::string OptionsFile(const char* name) { return ts.ReadFile(OptionsUserFilePath(s, name)); }
    // Replaces the list in memory only. OptionsMessages.txt is not touched until a panel stores a
    // change.
    void SetActions(const Entries& entries) {
        MsgActions(s).clear();
        for (const auto& [id, action] : entries) MsgActions(s).push_back({id, action});
    }
    // Copies the list into plain pairs, so a test can compare ids, actions and order in one step.
    Entries Actions() {
        Entries out;
        for (const MsgActionEntry& e : MsgActions(s)) out.emplace_back(e.id, e.action);
        return out;
    }
    std::string Dialogs() { return std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs"; }
    // Makes a folder that exists by writing a file into it, and returns its full path, the form
    // the path options hold.
    std::string Folder(const std::string& name) {
        ts.WriteFile(name + "/.keep", "");
        return ts.root() + "/" + name;
    }
    // Line commands beside the rows, Enter, then what the main window was posted.
    void LineCommandsEntered(const std::vector<std::pair<std::string, std::string>>& commands) {
        LineCommandsBeside(commands);
        // Work that the line command posted is run here; without it the checks could look before
        // that work was done.
        UiPumpPosted();
    }
};

TEST_F(TolmarSettings, GenOptShowsTheOptionsAndWritesEveryLineInOrder) {
    // Seventeen options, one for each line of the file. Only eight have a field in the panel; the
    // other nine must reach the file from their variables unchanged.
    const std::pair<const char*, const char*> options[] = {
        {"ZMSGSOUND", "Sound2"},      {"ZMOUSEWHEEL.VSCROLL", "4"},
        {"ZMAXFILEHISTORY", "20"},    {"ZVSCROLLSPEED", "3"},
        {"ZINSERT.PERSIST", "FALSE"}, {"ZWANTTASKLIST", "TRUE"},
        {"ZRECYCLE", "FALSE"},        {"ZRETRIEVEPCMDHISTORY", "TRUE"},
        {"ZLISTLCMDSHOW", "TRUE"},    {"ZDATEFORMAT", "ISO"},
        {"ZTEXT.MONDAY", "Mo"},       {"ZTEXT.TUESDAY", "Tu"},
        {"ZTEXT.WEDNESDAY", "We"},    {"ZTEXT.THURSDAY", "Th"},
        {"ZTEXT.FRIDAY", "Fr"},       {"ZTEXT.SATURDAY", "Sa"},
        {"ZTEXT.SUNDAY", ""},
    };
    for (const auto& [name, value] : options) VarSet(s, name, value);
    Command("GENOPTIONS");
    ASSERT_TRUE(DialogOnTop("GENOPT")) << Screen();
    // The eight fields show their options.
    const std::pair<const char*, const char*> fields[] = {
        {"GenOpt.MsgSound", "Sound2"},   {"GenOpt.MouseWheel.Vscroll", "4"},
        {"GenOpt.VscrollSpeed", "3"},    {"GenOpt.WantTasklist", "TRUE"},
        {"GenOpt.Recycle", "FALSE"},     {"GenOpt.RetrievePcmdHistory", "TRUE"},
        {"GenOpt.ListLcmdShow", "TRUE"}, {"GenOpt.InsertPersist", "FALSE"},
    };
    for (const auto& [field, value] : fields) EXPECT_EQ(VarGet(s, field), value) << field;
    // Two of the eight fields are changed, so the file also shows that the six left alone are
    // written back with their old values.
    TypeAfter("Scroll speed (1-5):", "5");
    TypeAfter("Mouse wheel scrolls lines:", "7");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(FramesNamed("GENOPT"), 0);
    // The option itself has the new value at once, not only the file.
    EXPECT_EQ(VarGet(s, "ZVSCROLLSPEED"), "5");
    // Every line, the empty value too, in this edition's order.
    EXPECT_EQ(OptionsFile("OptionsGeneral.txt"),
              "MsgSound Sound2\nMouseWheel.Vscroll 7\nMaxFileHistory 20\n"
              "VerticalScrollSpeed 5\nInsertPersist FALSE\nWantTasklist TRUE\nRecycle FALSE\n"
              "RetrievePcmdHistory TRUE\nListLcmdShow TRUE\nDateFormat ISO\nTextMonday Mo\n"
              "TextTuesday Tu\nTextWednesday We\nTextThursday Th\nTextFriday Fr\n"
              "TextSaturday Sa\nTextSunday \n");
}

// Files that cannot be written are named under their writer's ID; the settings stay in force
// for this run and the panel closes as after a write.
TEST_F(TolmarSettings, SettingsThatCannotBeWrittenAreReportedAndKept) {
    // The folder of the option files is replaced by an ordinary file of the same name, so nothing
    // can be created below it. This fails whatever rights the user running the test has.
    const std::string file = OptionsUserFilePath(s, "OptionsGeneral.txt");
    const std::string folder = file.substr(0, file.rfind('/'));
    std::filesystem::remove_all(folder);
    // WriteFile takes a name relative to the test root, so the root and the slash after it are cut
    // off.
    ts.WriteFile(folder.substr(ts.root().size() + 1), "not a folder");
    // Starting from an empty list makes the entry added below the only one to expect.
    SetActions({});
    // The options behind the panel's eight fields. The first element names std::pair so that the
    // type of the whole list can be deduced from it.
    for (const auto& [name, value] : {std::pair{"ZMSGSOUND", "Sound2"},
                                      {"ZMOUSEWHEEL.VSCROLL", "3"},
                                      {"ZVSCROLLSPEED", "3"},
                                      {"ZWANTTASKLIST", "TRUE"},
                                      {"ZRECYCLE", "FALSE"},
                                      {"ZRETRIEVEPCMDHISTORY", "TRUE"},
                                      {"ZLISTLCMDSHOW", "TRUE"},
                                      {"ZINSERT.PERSIST", "TRUE"}})
        VarSet(s, name, value);

    Command("GENOPTIONS");
    ASSERT_TRUE(DialogOnTop("GENOPT")) << Screen();
    TypeAfter("Scroll speed (1-5):", "4");
    // Cleared just before Enter, so the list compared below holds only what storing the panel
    // reported.
    ts.ClearMessages();
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "OPTIONS35:  Unable to write option file 'OptionsGeneral.txt'"});
    EXPECT_EQ(VarGet(s, "ZVSCROLLSPEED"), "4");
    EXPECT_EQ(FramesNamed("GENOPT"), 0);

    Command("DIALOG MESSAGES");
    Command("New");
    ASSERT_TRUE(DialogOnTop("MESSAGEEDIT")) << Screen();
    TypeAfter("Message ID:", "abc5");
    ts.ClearMessages();
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "OPTIONS40:  Unable to write option file 'OptionsMessages.txt'"});
    // The entry is in the list, upper-cased and with the preset action, although its file could
    // not be written.
    EXPECT_EQ(Actions(), (Entries{{"ABC5", "ShowPopupMsg"}}));
    EXPECT_TRUE(DialogOnTop("MESSAGES")) << Screen();
    // The failed writes neither removed nor replaced the file that stands in the folder's place.
    EXPECT_EQ(ts.ReadFile(folder), "not a folder");
}

TEST_F(TolmarSettings, PathsStoresTheGoodListsAndShowsTheDialogAgainForABadOne) {
    const std::string a = Folder("a"), b = Folder("b"), c = Folder("c");
    VarSet(s, "ZPATH.DIALOGS", Dialogs());
    VarSet(s, "ZPATH.MACROS", a);
    VarSet(s, "ZPATH.MENUS", a);
    VarSet(s, "ZPATH.TEMPLATES", a);
    Command("PATHS");
    ASSERT_TRUE(DialogOnTop("PATHS")) << Screen();
    EXPECT_EQ(VarGet(s, "Paths.Menus"), a);
    // One ';' at the end is accepted and stored as typed. The shipped folder stays in the list
    // because PATHS itself has to be found there when it is shown again.
    TypeAfter("Dialogs:", Dialogs() + ";" + b + ";");
    // One good folder and two that do not exist: the check stops at the first bad one, so a single
    // message names /missing and /gone is not mentioned.
    TypeAfter("Macros:", a + ";" + ts.root() + "/missing;" + ts.root() + "/gone");
    TypeAfter("Menus:", b + ";" + c);
    // An empty field is a valid answer and clears the option, unlike an empty folder inside a
    // list.
    TypeAfter("Templates:", "");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGPATHS5:  '" + ts.root() +
                                                   "/missing' is not a valid path."});
    EXPECT_EQ(VarGet(s, "ZPATH.DIALOGS"), Dialogs() + ";" + b + ";");
    // The bad list is refused whole; its good first folder is not stored on its own. The three
    // other lists are stored all the same.
    EXPECT_EQ(VarGet(s, "ZPATH.MACROS"), a);
    EXPECT_EQ(VarGet(s, "ZPATH.MENUS"), b + ";" + c);
    EXPECT_EQ(VarGet(s, "ZPATH.TEMPLATES"), "");
    // Stored lists are marked to persist. ZPATH.MACROS is left out because its new value was
    // refused.
    for (const char* name : {"ZPATH.DIALOGS", "ZPATH.MENUS", "ZPATH.TEMPLATES"}) {
        const Var* v = VarLocate(s, name);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->persist) << name;
    }
    // Shown again at once, from the options as they are now.
    EXPECT_TRUE(DialogOnTop("PATHS"));
    EXPECT_EQ(FramesNamed("PATHS"), 1);
    // The field shows the option's value again, not the refused text, so the next Enter passes
    // without Macros being typed anew.
    EXPECT_EQ(VarGet(s, "Paths.Macros"), a);

    // An empty folder between two ';' is no folder.
    ts.ClearMessages();
    TypeAfter("Templates:", a + ";;" + b);
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGPATHS5:  '' is not a valid path."});
    // Still the empty value stored by the first Enter; both folders around the empty one exist,
    // but the list is refused all the same.
    EXPECT_EQ(VarGet(s, "ZPATH.TEMPLATES"), "");

    ts.ClearMessages();
    TypeAfter("Templates:", c);
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZPATH.TEMPLATES"), c);
    // With every list good the panel closes, where each bad one brought it back.
    EXPECT_EQ(FramesNamed("PATHS"), 0);
}

TEST_F(TolmarSettings, AListTooLongForItsFieldStaysWholeWhenLeftAlone) {
    // One existing folder is repeated until the list is over 300 characters. In the first pass
    // there is no ';', so substr takes the whole path. A path of 40 characters grows by 41 a time
    // and stops at 327 after seven rounds.
    std::string list = Folder("a");
    while (list.size() <= 300) list += ";" + list.substr(0, list.find(';'));
    VarSet(s, "ZPATH.DIALOGS", Dialogs());
    VarSet(s, "ZPATH.TEMPLATES", list);
    Command("PATHS");
    ASSERT_TRUE(DialogOnTop("PATHS")) << Screen();
    // Enter with nothing typed: the field can hold only part of the list, and that part must not
    // be stored over the full value.
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZPATH.TEMPLATES"), list);
    EXPECT_EQ(FramesNamed("PATHS"), 0);
}

TEST_F(TolmarSettings, MessageActionsAreAddedEditedMovedAndDeletedThroughTheList) {
    // Puts a task frame under the list, which is looked for again after the deletion.
    Open({"one"});
    SetActions({{"GPCMD5", "ShowShortMsg"}, {"FIND10", "Ignore"}});
    Command("DIALOG MESSAGES");
    ASSERT_TRUE(DialogOnTop("MESSAGES")) << Screen();
    // The ID column takes the longest ID, six characters, and three blanks before the action.
    EXPECT_EQ(VarGet(s, "Messages.List.1"), "GPCMD5   ShowShortMsg");
    EXPECT_EQ(VarGet(s, "Messages.List.2"), "FIND10   Ignore");
    EXPECT_EQ(VarGet(s, "Messages.FieldHeader"), " ID        Action");

    // New: an empty ID and ShowPopupMsg; the ID is stored upper-cased after the others.
    Command("New");
    ASSERT_TRUE(DialogOnTop("MESSAGEEDIT")) << Screen();
    EXPECT_EQ(VarGet(s, "MessageEdit.MsgID"), "");
    EXPECT_EQ(VarGet(s, "MessageEdit.MsgAction"), "ShowPopupMsg");
    TypeAfter("Message ID:", "abc5");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(
        Actions(),
        (Entries{{"GPCMD5", "ShowShortMsg"}, {"FIND10", "Ignore"}, {"ABC5", "ShowPopupMsg"}}));
    // In the file the IDs are padded too: ABC5 gets four blanks where the six-character IDs get
    // two, so the actions line up.
    EXPECT_EQ(OptionsFile("OptionsMessages.txt"),
              "MsgID=GPCMD5  Action=ShowShortMsg\nMsgID=FIND10  Action=Ignore\n"
              "MsgID=ABC5    Action=ShowPopupMsg\n");
    ASSERT_TRUE(DialogOnTop("MESSAGES")) << Screen();
    EXPECT_EQ(VarGet(s, "Messages.List.0"), "3");

    // M moves the entry to the top of the list and of the file.
    LineCommandsEntered({{"ABC5", "m"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The first line is 33 characters long without its newline: 6 for MsgID=, 8 for the padded ID,
    // 7 for Action= and 12 for ShowPopupMsg.
    EXPECT_EQ(OptionsFile("OptionsMessages.txt").substr(0, 33),
              "MsgID=ABC5    Action=ShowPopupMsg");
    EXPECT_TRUE(DialogOnTop("MESSAGES"));
    EXPECT_EQ(VarGet(s, "Messages.List.1"), "ABC5     ShowPopupMsg");

    // E edits the entry in its place; the list is under the edit panel and comes back.
    LineCommandsEntered({{"FIND10", "e"}});
    ASSERT_TRUE(DialogOnTop("MESSAGEEDIT")) << Screen();
    EXPECT_EQ(FramesNamed("MESSAGES"), 1);
    EXPECT_EQ(VarGet(s, "MessageEdit.MsgID"), "FIND10");
    EXPECT_EQ(VarGet(s, "ZMSGEDIT"), "FALSE");
    TypeAfter("Action:", "ShowShortMsg");
    Command("");
    // FIND10 keeps third place with its new action. ABC5 leads because of the move before.
    EXPECT_EQ(Actions(), (Entries{{"ABC5", "ShowPopupMsg"},
                                  {"GPCMD5", "ShowShortMsg"},
                                  {"FIND10", "ShowShortMsg"}}));
    ASSERT_TRUE(DialogOnTop("MESSAGES"));

    // D deletes; with two rows in one ENTER only the first (in row order) acts, and the list
    // shows once.
    LineCommandsEntered({{"GPCMD5", "d"}, {"ABC5", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // ABC5 was named second in the call but stands on the first row, so it is the one deleted;
    // GPCMD5 keeps its place in the list although it was marked.
    EXPECT_EQ(Actions(), (Entries{{"GPCMD5", "ShowShortMsg"}, {"FIND10", "ShowShortMsg"}}));
    EXPECT_EQ(OptionsFile("OptionsMessages.txt"),
              "MsgID=GPCMD5  Action=ShowShortMsg\nMsgID=FIND10  Action=ShowShortMsg\n");
    ASSERT_TRUE(DialogOnTop("MESSAGES")) << Screen();
    EXPECT_EQ(FramesNamed("MESSAGES"), 1);
    EXPECT_EQ(VarGet(s, "Messages.List.0"), "2");
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].kind, "task") << "the frame below is lost";

    // An unknown letter brings a message and leaves the one list frame standing.
    LineCommandsEntered({{"FIND10", "x"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGMESSAGES20:  Unknown line command"});
    EXPECT_EQ(FramesNamed("MESSAGES"), 1);
}

TEST_F(TolmarSettings, DeletingAnIdTwoEntriesShareRemovesTheFirst) {
    // The same ID with different actions, so the entry that remains tells which of the two was
    // deleted.
    SetActions({{"DUP", "ShowShortMsg"}, {"DUP", "Ignore"}});
    Command("DIALOG MESSAGES");
    LineCommandsEntered({{"DUP", "d"}});
    EXPECT_EQ(Actions(), (Entries{{"DUP", "Ignore"}}));
}

TEST_F(TolmarSettings, AnEntryTooLongForItsFieldsIsRefusedAndThePanelStays) {
    SetActions({});
    Command("DIALOG MESSAGES");
    // The limits from both sides: an ID of 16 characters, an empty one, one of two words, and an
    // action of 17 characters. Each message ends with the refused value after a blank line, so for
    // the empty ID it ends with the newlines.
    const struct {
        const char* id;
        const char* action;
        const char* message;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP", "ShowPopupMsg",
         "MESSAGEEDIT5:  Message ID must be one word of 1 to 15 characters:\n\nABCDEFGHIJKLMNOP"},
        {"", "ShowPopupMsg",
         "MESSAGEEDIT5:  Message ID must be one word of 1 to 15 characters:\n\n"},
        {"A B", "ShowPopupMsg",
         "MESSAGEEDIT5:  Message ID must be one word of 1 to 15 characters:\n\nA B"},
        {"ABC", "ShowPopupMessage1",
         "MESSAGEEDIT10:  Message action must be one word of 1 to 15 characters:\n\n"
         "ShowPopupMessage1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Command("New");
        ASSERT_TRUE(DialogOnTop("MESSAGEEDIT")) << Screen();
        TypeAfter("Message ID:", c.id);
        TypeAfter("Action:", c.action);
        ts.ClearMessages();
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(DialogOnTop("MESSAGEEDIT"));
        // Nothing reaches the list, not even the valid half of a refused entry.
        EXPECT_EQ(Actions(), Entries{});
        // The refused panel stays open, so it has to be left before the next pass can enter New on
        // the list.
        Command("Cancel");
        ASSERT_TRUE(DialogOnTop("MESSAGES")) << Screen();
    }
}

TEST_F(TolmarSettings, MenuStyleIsRefusedWhileAFileIsEdited) {
    Open({"one"});
    Command("DIALOG MENUSTYLE");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLGMENUSTYLE5:  Not allowed to change menu style when edit is active."});
    // The refusal comes before the panel is built, so no frame is left to close.
    EXPECT_EQ(FramesNamed("MENUSTYLE"), 0);
}

TEST_F(TolmarSettings, MenuStyleIsRefusedWhileAFileListIsShown) {
    ts.WriteFile("list/a.txt", "a\n");
    // A file list without any edited file, so that this reason for refusing is met and not the one
    // for an active edit.
    ASSERT_EQ(FlistOpen(s, ts.root() + "/list", "*"), 0) << ts.LastMessage();
    ASSERT_NE(FlistCurrent(s), nullptr);
    ts.ClearMessages();
    PrimaryCommandRun(s, "DIALOG MENUSTYLE");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLGMENUSTYLE10:  Not allowed to change menu style when File List is active."});
    EXPECT_EQ(FramesNamed("MENUSTYLE"), 0);
}

TEST_F(TolmarSettings, ModernHPutsTheMenuBarOnRowOneAndLegacyTakesItAway) {
    // The menu bar's definition is copied from the shipped profiles to where the user's option
    // file is looked for. It has to be there before OptionsMenuBarRead, or there would be no bar
    // to show.
    ts.WriteFile(
        OptionsUserFilePath(s, "OptionsMenuBar.txt").substr(ts.root().size() + 1),
        ts.ReadFile(std::string(VEK_SOURCE_DIR) + "/data/tolmar/Profiles/OptionsMenuBar.txt"));
    OptionsMenuBarRead(s);
    ASSERT_NE(PanelMenuBar(s), nullptr);
    // A known starting style, so the change to ModernH is a real one. No file is opened in this
    // test, because an active edit would refuse the panel.
    VarSet(s, "ZMENUSTYLE", "Legacy");
    Command("DIALOG MENUSTYLE");
    ASSERT_TRUE(DialogOnTop("MENUSTYLE")) << Screen();
    EXPECT_EQ(VarGet(s, "MenuStyle.Style"), "Legacy");
    // The choice is put straight into the panel's variable instead of being typed; the option and
    // the layout are checked after Enter.
    VarSet(s, "MenuStyle.Style", "ModernH");
    PanelDialogRun(s, "MenuStyle");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZMENUSTYLE"), "ModernH");
    EXPECT_TRUE(PanelStateGet(s)->menuBarShown);
    // The bar takes row 1, so the command line moves from row 1 to 2 and the body from row 2 to 3.
    EXPECT_EQ(P()->commandRow, 2);
    EXPECT_EQ(P()->firstBodyRow, 3);
    EXPECT_NE(Row(1).find(" File "), std::string::npos) << Screen();
    // Position 1 counts from 0: the prompt starts in the second column of its row.
    EXPECT_EQ(Row(2).find("COMMAND ===>"), 1u) << Screen();
    // The primary menu changes with the style, to the one made for the menu bar, and the style
    // panel is gone from the frames.
    EXPECT_TRUE(DialogOnTop("PRIMEOPTMENUBAR")) << Screen();
    EXPECT_EQ(FramesNamed("MENUSTYLE"), 0);

    Command("DIALOG MENUSTYLE");
    ASSERT_TRUE(DialogOnTop("MENUSTYLE")) << Screen();
    VarSet(s, "MenuStyle.Style", "Legacy");
    PanelDialogRun(s, "MenuStyle");
    Command("");
    // Going back undoes every part of the change: the bar, the two row numbers, the row texts and
    // the menu frame.
    EXPECT_FALSE(PanelStateGet(s)->menuBarShown);
    EXPECT_EQ(P()->commandRow, 1);
    EXPECT_EQ(P()->firstBodyRow, 2);
    EXPECT_NE(Row(1).find("===>"), std::string::npos) << Screen();
    EXPECT_EQ(Row(1).find(" File "), std::string::npos) << Screen();
    EXPECT_EQ(FramesNamed("MENUSTYLE"), 0);
    EXPECT_EQ(FramesNamed("PRIMEOPTMENUBAR"), 0);
}

}  // namespace
