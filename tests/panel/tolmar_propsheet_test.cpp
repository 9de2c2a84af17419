// The Tolmar property lists: a sheet built here is shown as PSLIST; line commands beside its
// rows open one property's edit dialog, whose ENTER checks the value typed, stores it and goes
// back to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_propsheet.h"
#include "panel/fieldedit.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

class PropList : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        Open({"one"});
        // The sheet has to exist before the first PropertyAdd, which otherwise returns -1.
        PanelPropSheetNew(s, "TEST", "Test Sheet");
        ASSERT_EQ(PropertyAdd(s, "Size", "NUMBER,1,99", "5"), 0);
        ASSERT_EQ(PropertyAdd(s, "Comment", "string", ""), 0);
        ASSERT_EQ(PropertyAdd(s, "FileType", "OUTPUT", "TXT"), 0);
        ASSERT_EQ(PropertyAdd(s, "Flag", "bool", "TRUE"), 0);
        ASSERT_EQ(PropertyAdd(s, "Mode", "choice,Alpha,Beta", "Beta"), 0);
        Command("DIALOG PSLIST");
        ts.ClearMessages();
    }
    // The property is looked up afresh on each call, so a check made after an edit reads what is
    // stored by then.
    const PropItem* Item(const char* name) { return PropSheetFind(PropSheetCurrent(s), name); }
};

TEST_F(PropList, RowsPadTheNamesAndShowAnEmptyTextAsNone) {
    EXPECT_EQ(VarGet(s, "ZPROPSHEETTITLE"), "Test Sheet (dbl-click to select)");
    EXPECT_EQ(VarGet(s, "PsList.Header"), "  Property   Value");
    EXPECT_EQ(VarGet(s, "PsList.List.0"), "5");
    // The longest name, FileType, has eight characters and the values start three columns after
    // it, so Size is followed by seven blanks.
    EXPECT_EQ(VarGet(s, "PsList.List.1"), "Size       5");
    EXPECT_EQ(VarGet(s, "PsList.List.2"), "Comment    NONE");
    EXPECT_GT(RowOf("Comment"), 0) << Screen();
    // NONE is only how the row shows an empty text; the stored value stays empty.
    EXPECT_EQ(PropSheetItemText(PropSheetCurrent(s), 2), "Comment=");
}

TEST_F(PropList, TwoLineCommandsEditTheFirstAndSayOnceThatOneIsAllowed) {
    // Size, the topmost row, is opened; the two commands below it are dropped and share a single
    // message.
    LineCommands({{"Size", "e"}, {"Flag", "e"}, {"Mode", "e"}});
    EXPECT_EQ(TopName(), "PSNUMBER");
    EXPECT_EQ(VarGet(s, "PsNumber.Name"), "Size");
    // The range is the part of the type text after its first comma: NUMBER,1,99 gives 1,99.
    EXPECT_EQ(VarGet(s, "PsNumber.Range"), "1,99");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Only allowed to edit one field at a time."});
}

TEST_F(PropList, SEditsLikeE) {
    LineCommands({{"Mode", "s"}});
    EXPECT_EQ(TopName(), "PSCHOICE");
    EXPECT_EQ(VarGet(s, "PsChoice.Choices"), "Alpha,Beta");
    EXPECT_EQ(VarGet(s, "PsChoice.Value"), "Beta");
}

TEST_F(PropList, RefusalsShowTheListAgain) {
    ExpectRefusals(
        {
            {"Size", "q", "PROPSHEET60:  'Q' line command not supported in this list"},
            {"FileType", "e",
             "PROPSHEET55:  Property 'FileType' is read-only, it can not be edited."},
            {nullptr, nullptr, "PROPSHEET65:  Specify line command before commiting dialog."},
        },
        "PSLIST");
    // A refused command is cleared from its row, so the next Enter does not meet it again.
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.1"), "");
}

TEST_F(PropList, ANumberOutsideItsRangeIsRefusedAndTheDialogShowsTheStoredValue) {
    // 0 and 100 lie just outside 1 to 99. -5 is refused as no integer and not as too small, since
    // a sign is not accepted. 4294967297 is 2 to the 32nd plus 1: wrapped to 32 bits it would
    // become 1 and pass, so the check must notice the overflow.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"0", "PROPSHEET75:  Property 'Size' less than minimum allowed."},
        {"1x", "PROPSHEET80:  Property 'Size' must be an integer number."},
        {"-5", "PROPSHEET80:  Property 'Size' must be an integer number."},
        {"4294967297", "PROPSHEET70:  Property 'Size' greater than maximum allowed."},
        {"100", "PROPSHEET70:  Property 'Size' greater than maximum allowed."},
        {"", "PROPSHEET85:  Property 'Size' may not be null."},
    };
    LineCommands({{"Size", "e"}});
    ASSERT_EQ(TopName(), "PSNUMBER");
    // All the cases run in the same dialog, opened once; each refusal must leave it usable for the
    // next value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ts.ClearMessages();
        Answer(c.typed);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "PSNUMBER");
        EXPECT_EQ(FramesNamed("PSNUMBER"), 1);
        // The field goes back to the stored 5 and does not keep what was typed, both in the
        // variable and on the screen.
        EXPECT_EQ(VarGet(s, "PsNumber.Value"), "5");
        EXPECT_NE(DialogRow(4).find("Value: 5"), std::string::npos) << Screen();
        EXPECT_FALSE(Item("Size")->changed);
    }
    ts.ClearMessages();
    Answer("42");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(VarGet(s, "PsList.List.1"), "Size       42");
    // The changed list holds row numbers, each followed by a blank. Size is row 1, and only the
    // accepted 42 marked it as changed.
    EXPECT_EQ(PropSheetChangedList(PropSheetCurrent(s)), "1 ");
}

TEST_F(PropList, ATextLongerThanAValueIsRefused) {
    LineCommands({{"Comment", "e"}});
    ASSERT_EQ(TopName(), "PSSTRING");
    Answer(std::string(96, 'x'));
    EXPECT_TRUE(Shown("PROPSHEET95:  Property 'Comment' value too long."))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(TopName(), "PSSTRING");
    EXPECT_EQ(Item("Comment")->value, "");
}

TEST_F(PropList, AChoiceIsStoredAsTheSheetSpellsIt) {
    LineCommands({{"Mode", "e"}});
    // The typed value matches the sheet's choice whatever its case, but the sheet's spelling is
    // what gets stored.
    Answer("alpha");
    EXPECT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(Item("Mode")->value, "Alpha");
}

// PropertyAdd's checks, on a sheet of its own.
TEST(PropertyAdd, RefusesWhatDoesNotFitOrParse) {
    TestSession ts;
    Session* s = ts.session();
    // No sheet has been made in this session yet, so even a valid property is refused.
    EXPECT_EQ(PropertyAdd(s, "Size", "string", "x"), -1);
    EXPECT_EQ(ts.LastMessage(), "PROPSHEET50:  No property sheet active, can not add property.");
    PropSheetMake(s, "T", "TEST");
    const std::string name32(32, 'N');
    // Type words are taken in either case, but BOOL values are not: true is refused where TRUE is
    // required. A CHOICE with no choices after it counts as an unknown type, and a maximum too big
    // for a number is reported as invalid.
    const struct {
        std::string name, type, value, message;
    } cases[] = {
        {name32, "string", "", "PROPSHEET5:  PropertyAdd: name too long: " + name32},
        {"V", "string", std::string(96, 'v'),
         "PROPSHEET10:  PropertyAdd: value too long: " + std::string(96, 'v')},
        {"N1", "NUMBER,x,9", "1",
         "PROPSHEET20:  PropertyAdd: for NUMBER, min or max value is invalid."},
        {"N2", "number,5", "1",
         "PROPSHEET25:  PropertyAdd: for NUMBER, min and max values are required."},
        {"N3", "NUMBER,0,99999999999", "1",
         "PROPSHEET20:  PropertyAdd: for NUMBER, min or max value is invalid."},
        {"N4", "NUMBER,0,9", "-1",
         "PROPSHEET45:  PropertyAdd: invalid NUMBER value, must be integer,\n\n'-1'"},
        {"B", "BOOL", "true",
         "PROPSHEET40:  PropertyAdd: invalid BOOL value, must be TRUE or FALSE,\n\n'true'"},
        {"C", "CHOICE", "x",
         "PROPSHEET35:  PropertyAdd: unknown property type or missing required "
         "parameters,\n\n'CHOICE'"},
        {"C2", "CHOICE," + std::string(48, 'c'), "x",
         "PROPSHEET30:  PropertyAdd: choice too long: " + std::string(48, 'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first lets the comparison prove that each refusal gives exactly one message.
        ts.ClearMessages();
        EXPECT_EQ(PropertyAdd(s, c.name, c.type, c.value), -1);
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message});
    }
    // A refused property leaves nothing behind in the sheet.
    EXPECT_TRUE(PropSheetCurrent(s)->items.empty());
    // Adding checks that each bound is a number but does not compare them, so 5 to 1 is taken, and
    // so is an empty value.
    ASSERT_EQ(PropertyAdd(s, "Num", "number,5,1", ""), 0);
    // Ten choices are given and the first eight, a to h, are kept. The value z is not one of them,
    // so it becomes the first choice, a, and the add still succeeds.
    ASSERT_EQ(PropertyAdd(s, "Pick", "CHOICE,a,b,c,d,e,f,g,h,i,j", "z"), 0);
    // The name alone makes a duplicate; a different type does not help.
    EXPECT_EQ(PropertyAdd(s, "Pick", "string", ""), -1);
    EXPECT_EQ(ts.LastMessage(), "PROPSHEET15:  PropertyAdd: duplicate property: Pick");
    const PropItem* pick = PropSheetFind(PropSheetCurrent(s), "Pick");
    EXPECT_EQ(pick->choices.size(), 8u);
    EXPECT_EQ(pick->value, "a");
    // pick points into the sheet, so it must not be read after this.
    PropSheetFree(s);
    EXPECT_EQ(PropSheetCurrent(s), nullptr);
}

}  // namespace

namespace {

// A bool or choice value longer than a value holds (a macro may set the dialog's variable) is
// refused, the property unchanged and its dialog shown again.
TEST_F(PropList, ABoolOrChoiceTooLongForAValueIsRefused) {
    // Each case names the row to edit, the dialog it opens, the function that applies that dialog
    // and the variable it reads.
    const struct {
        const char* row;
        const char* dialog;
        void (*apply)(Session*);
        const char* value;
    } cases[] = {{"Flag", "PSBOOL", PsBoolApply, "PsBool.Value"},
                 {"Mode", "PSCHOICE", PsChoiceApply, "PsChoice.Value"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        LineCommands({{c.row, "e"}});
        ASSERT_EQ(TopName(), c.dialog);
        // This has to be a copy, since Item returns a pointer to the live property, which would
        // show any change on both sides of the comparison.
        const std::string before = Item(c.row)->value;
        ts.ClearMessages();
        VarSet(s, c.value, std::string(96, 'T'));
        // The value is put in the variable and not typed, so the apply function is called
        // directly.
        c.apply(s);
        EXPECT_EQ(Messages(), std::vector<std::string>{"PROPSHEET100:  Property '" +
                                                       std::string(c.row) + "' value too long."});
        EXPECT_EQ(Item(c.row)->value, before);
        EXPECT_EQ(TopName(), c.dialog);
        EXPECT_EQ(FramesNamed(c.dialog), 1);
        // The refusal leaves the dialog open; it is cancelled so that the next case can give its
        // line command on the list.
        Command("CANCEL");
        ASSERT_EQ(TopName(), "PSLIST");
    }
}

}  // namespace
