// The panel dialect of the dialog definition files: sections and keywords, each fault with its
// message and no dialog, '&' references, the limits of the record, and the objects the parser adds
// (a field's label, a boolean's toggle button, the rows above a LIST).
#include "panel/dialog_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// Feeds dialog definition text straight to the parser and checks what comes back together with the
// exact messages it leaves in the session. Faults and limits go through one parameterized test fed
// from a table, where each case pairs a text with its expected messages and whether a definition
// is built. A second fixture puts OBJ sections behind the common DIALOG line and inspects the
// objects made from them. Every test has its own TestSession, so variables must be set before the
// parse that reads them.
struct ParseCase {
    // Becomes the last part of the test's name through the lambda that ends the table, so it must
    // be unique and hold only letters, digits or underscores.
    const char* what;
    std::string text;
    // Compared whole and in order, so an empty list demands that the parser stays silent.
    std::vector<std::string> messages;
    // Kept apart from the messages because neither follows from the other: an overlong diagnostic
    // name is reported and the dialog still built, while a text of comments alone builds nothing
    // and reports nothing.
    bool built;
};

class DialogDef : public ::testing::TestWithParam<ParseCase> {
   protected:
    TestSession ts;
    Session* s = ts.session();
};

// A complete DIALOG section, so that a case which appends OBJ sections can fail only by its
// objects.
const std::string kHead = "DIALOG { TITLE=\"Foo\" }\n";

TEST_P(DialogDef, ParsesOrSaysWhy) {
    const ParseCase& c = GetParam();
    // The dialog name passed here is the FOO in each expected message, and the prefix that counts
    // toward the length of a variable's name.
    std::unique_ptr<PanelDialogDef> def = PanelDialogDefParseText(s, "FOO", c.text);
    EXPECT_EQ(ts.Messages(), c.messages);
    EXPECT_EQ(def != nullptr, c.built);
}

// Several cases pin an order of checks. OBJECT is read as OBJ, leaving ECT as an unknown property.
// COLOR=16,16 breaks both ranges and the rule that the colours differ, so it gives three messages,
// where 4,4 gives one. RANGE=5 fails at the keyword because its minimum ends up above its maximum,
// whereas RANGE=0,0 passes there and counts as no RANGE once the whole object is checked. The
// reference of 60 letters is refused with its prefix counted: "FOO." makes it 64 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogDef,
    ::testing::Values(
        ParseCase{"ObjectHeaderWrittenInFull",
                  kHead + "OBJECT { TYPE=STATIC TEXT=a ROW=1 COL=1 }\n",
                  {"DLG310:  Dialog FOO: unknown property ECT"},
                  false},
        ParseCase{"ObjAndLowerObjOpenObjects",
                  kHead + "OBJ{TYPE=STATIC TEXT=a ROW=1 COL=1}\nobj { TYPE=static TEXT=b ROW=2 "
                          "COL=1 }\n",
                  {},
                  true},
        ParseCase{"DialogInMixedCase",
                  "Dialog { TITLE=x }\n",
                  {"DLG220:  Dialog FOO: expected DIALOG, got Dialog { TITLE=x }"},
                  false},
        ParseCase{"ColorOutOfRangeAndEqual",
                  kHead + "OBJ { TYPE=STATIC TEXT=a ROW=1 COL=1 COLOR=16,16 }\n",
                  {"DLG115:  Dialog FOO: COLOR, foreground must be in range 0..15",
                   "DLG120:  Dialog FOO: COLOR, backgroung must be in range 0..15",
                   "DLG125:  Dialog FOO: COLOR, FG must be different than BG"},
                  false},
        ParseCase{"ColorEqualOnly",
                  kHead + "OBJ { TYPE=STATIC TEXT=a ROW=1 COL=1 COLOR=4,4 }\n",
                  {"DLG125:  Dialog FOO: COLOR, FG must be different than BG"},
                  false},
        ParseCase{"ListNotLast",
                  kHead + "OBJ { TYPE=LIST VAR=&List ROW=3 }\nOBJ { TYPE=STATIC TEXT=a ROW=1 "
                          "COL=1 }\n",
                  {"DLG295:  Dialog FOO: LIST must be last object in dialog definition."},
                  false},
        ParseCase{"CommentsOnly", "// nothing here\n   // nor here\n\n", {}, false},
        ParseCase{"MissingEqualSign",
                  kHead + "OBJ { TYPE STATIC }\n",
                  {"DLG305:  Dialog FOO: expected equal sign after TYPE, got STATIC }"},
                  false},
        ParseCase{"UnknownType",
                  kHead + "OBJ { TYPE=BOOLTOGGLE }\n",
                  {"DLG40:  Dialog FOO: invalid value, TYPE=BOOLTOGGLE"},
                  false},
        ParseCase{"KeywordBeforeType",
                  kHead + "OBJ { RANGE=1,5 TYPE=INPUT_NUMBER }\n",
                  {"DLG205:  Dialog FOO: RANGE only allowed on object type INPUT_NUMBER"},
                  false},
        ParseCase{"RangeWithoutComma",
                  kHead + "OBJ { TYPE=INPUT_NUMBER RANGE=5 }\n",
                  {"DLG190:  Dialog FOO: RANGE, MIN value must be less or equal to MAX value"},
                  false},
        ParseCase{"RangeZeroFailsAtTheEnd",
                  kHead + "OBJ { TYPE=INPUT_NUMBER VAR=&N RANGE=0,0 ROW=1 COL=1 WIDTH=3 }\n",
                  {"DLG265:  Dialog FOO: OBJECT 1 must have RANGE"},
                  false},
        ParseCase{"VarWithoutAmpersand",
                  kHead + "OBJ { TYPE=INPUT_TEXT VAR=X }\n",
                  {"DLG45:  Dialog FOO: VAR keyword value must be in form '&varname'"},
                  false},
        ParseCase{"ReferenceTooLong",
                  kHead + "OBJ { TYPE=INPUT_TEXT VAR=&" + std::string(60, 'A') + " }\n",
                  {"DLG370:  Dialog FOO: varname 'FOO." + std::string(60, 'A') + "' too long"},
                  false},
        ParseCase{
            "LongDiagnosticNameIsCut",
            kHead + "OBJ { TYPE=STATIC TEXT=a ROW=1 COL=1 NAME=" + std::string(40, 'n') + " }\n",
            {"DLG55:  Dialog FOO: diagnostic name too long:\n\n" + std::string(40, 'n')},
            true},
        ParseCase{"LastSectionWithoutBraceIsDropped",
                  kHead + "OBJ { TYPE=STATIC TEXT=a ROW=1 COL=1\n",
                  {"DLG225:  Dialog FOO: has no OBJECTS"},
                  false},
        ParseCase{"ObjectFaultsAllReported",
                  kHead + "OBJ { TYPE=STATIC VAR=&V }\n",
                  {"DLG235:  Dialog FOO: OBJECT 1 must not have VAR",
                   "DLG245:  Dialog FOO: OBJECT 1 row invalid, 0",
                   "DLG250:  Dialog FOO: OBJECT 1 column invalid, 0",
                   "DLG255:  Dialog FOO: OBJECT 1 width invalid, 0",
                   "DLG270:  Dialog FOO: OBJECT 1 must have TEXT"},
                  false},
        ParseCase{"LabelWithReferencedColumn",
                  kHead + "OBJ { TYPE=INPUT_TEXT VAR=&T LABEL=Name COL=&C ROW=1 WIDTH=5 }\n",
                  {"DLG30:  Dialog FOO: Label 'Name', label not allowed when COL value is a "
                   "runtime var."},
                  false},
        ParseCase{"TitleTooLongIsCut",
                  "DIALOG { TITLE='" + std::string(100, 't') +
                      "' }\nOBJ { TYPE=STATIC TEXT=a ROW=1 COL=1 }\n",
                  {"DLG375:  Dialog FOO: TITLE longer than 95 characters, cut to:\n\n" +
                   std::string(95, 't')},
                  true},
        ParseCase{"CommitMacroTooLongIsRefused",
                  "DIALOG { COMMIT_MACRO='" + std::string(32, 'c') +
                      "' }\nOBJ { TYPE=STATIC TEXT=a ROW=1 COL=1 }\n",
                  {"DLG380:  Dialog FOO: COMMIT_MACRO longer than 31 characters:\n\n" +
                   std::string(32, 'c')},
                  false}),
    [](const ::testing::TestParamInfo<ParseCase>& c) { return std::string(c.param.what); });

class DialogDefObjects : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();
    std::unique_ptr<PanelDialogDef> Parse(const std::string& objects) {
        // The name is given in mixed case, so that the tests can see it turned into FOO in the
        // definition and in its variables' names.
        return PanelDialogDefParseText(s, "Foo", kHead + objects);
    }
};

// A reference normally gets the dialog's name in front, so &X becomes FOO.X; &zopt stands for an
// option and keeps both its name and its case.
TEST_F(DialogDefObjects, ReferencesNameTheDialogsVariableOrAnOption) {
    auto def = Parse(
        "OBJ { TYPE=INPUT_TEXT VAR=&X ROW=1 COL=1 WIDTH=4 }\n"
        "OBJ { TYPE=INPUT_TEXT VAR=&zopt ROW=2 COL=1 WIDTH=4 }\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->name, "FOO");
    EXPECT_EQ(def->title, "Foo");
    EXPECT_EQ(def->objects[0].var, "FOO.X");
    EXPECT_EQ(def->objects[1].var, "zopt");
    // Input fields are numbered from 1 in the order of the definition.
    EXPECT_EQ(def->objects[0].inputNumber, 1);
    EXPECT_EQ(def->objects[1].inputNumber, 2);
}

TEST_F(DialogDefObjects, TypeSetsItsDefaults) {
    // The order of keywords within an object matters, because TYPE decides which of the others are
    // allowed. Here the second object breaks that rule, and one bad object is enough to lose the
    // whole dialog.
    auto def = Parse(
        "OBJ { WIDTH=20 TYPE=INPUT_CHOICE VAR=&C CHOICES=a,b ROW=1 COL=1 }\n"
        "OBJ { ANNOTATE=NO TYPE=INPUT_NUMBER VAR=&N RANGE=1,9 ROW=2 COL=1 WIDTH=2 }\n");
    // ANNOTATE before TYPE is refused as only allowed on INPUT_NUMBER.
    EXPECT_EQ(def, nullptr);
    // Drops the refusal's message, so that LastMessage in the assertion below can only speak of
    // the second parse.
    ts.ClearMessages();
    def = Parse(
        "OBJ { WIDTH=20 TYPE=INPUT_CHOICE VAR=&C CHOICES=a,b ROW=1 COL=1 }\n"
        "OBJ { TYPE=input_number ANNOTATE=no VAR=&N RANGE=1,9 ROW=2 COL=1 WIDTH=2 }\n");
    ASSERT_NE(def, nullptr) << ts.LastMessage();
    // TYPE puts its default width of 1 over the WIDTH=20 written before it; a WIDTH meant to last
    // has to follow TYPE.
    EXPECT_EQ(def->objects[0].width, 1);
    EXPECT_FALSE(def->objects[1].annotate);
    EXPECT_EQ(def->objects[1].rangeMax, 9);
}

TEST_F(DialogDefObjects, LabelledBooleanBecomesAToggleButtonBehindItsLabel) {
    // The mark of the toggle is worked out during the parse, so the variable needs its value
    // beforehand.
    VarSet(s, "FOO.B", "TRUE");
    auto def = Parse(
        "OBJ { TYPE=INPUT_BOOL VAR=&B LABEL=Caps ROW=3 COL=5 }\n"
        "OBJ { TYPE=INPUT_TEXT VAR=&T LABEL=Name: ROW=4 COL=5 WIDTH=8 }\n");
    ASSERT_NE(def, nullptr) << ts.LastMessage();
    // Two definitions give four objects, since each LABEL becomes a static text placed in front of
    // its field.
    ASSERT_EQ(def->objects.size(), 4u);
    const PanelDialogObject& label = def->objects[0];
    const PanelDialogObject& toggle = def->objects[1];
    EXPECT_EQ(label.type, PDO_STATIC);
    EXPECT_EQ(label.text, "Caps");
    EXPECT_EQ(label.row, 3);
    // A boolean's label stands to the right of its mark: the toggle takes column 5, column 6 stays
    // blank and the text starts at 7.
    EXPECT_EQ(label.col, 7);
    EXPECT_EQ(toggle.type, PDO_BUTTON);
    EXPECT_EQ(toggle.col, 5);
    EXPECT_EQ(toggle.width, 1);
    // The button carries the variable's full name in its command and has no variable of its own,
    // so it is not handled as an input field.
    EXPECT_EQ(toggle.command, "BOOLTOGGLE FOO.B");
    EXPECT_EQ(toggle.text, "x");
    EXPECT_EQ(toggle.var, "");
    EXPECT_EQ(def->objects[2].col, 5);
    // Any other field moves right to make room: "Name:" fills columns 5 to 9, column 10 is blank
    // and the input starts at 11.
    EXPECT_EQ(def->objects[3].col, 11);
}

TEST_F(DialogDefObjects, ListGetsLegendSeparatorsAndHeadingAboveIt) {
    // Set before the parse, because the rows above the list are made into objects there and not
    // when the dialog is shown.
    VarSet(s, "ZLISTLCMDSHOW", "TRUE");
    auto def = Parse("OBJ { TYPE=LIST VAR=&List ROW=4 POPUP=Select,Edit TEXT=Name }\n");
    ASSERT_NE(def, nullptr) << ts.LastMessage();
    ASSERT_EQ(def->objects.size(), 5u);
    // Each POPUP word gives its first letter as the line command, followed by the word in lower
    // case.
    EXPECT_EQ(def->objects[0].text, "LineCommands:  S-select, E-edit");
    EXPECT_EQ(def->objects[0].row, 4);
    EXPECT_EQ(def->objects[1].type, PDO_SEPARATOR);
    EXPECT_EQ(def->objects[1].row, 5);
    EXPECT_EQ(def->objects[2].text, "Name");
    EXPECT_EQ(def->objects[2].row, 6);
    EXPECT_EQ(def->objects[3].row, 7);
    EXPECT_EQ(def->objects[4].type, PDO_LIST);
    // ROW=4 is where the added rows begin, not the list: legend, separator, heading and one more
    // row take 4 to 7, which pushes the list to 8.
    EXPECT_EQ(def->objects[4].row, 8);
    EXPECT_EQ(def->objects[4].col, 2);
}

TEST_F(DialogDefObjects, LongDialogNameIsRefused) {
    std::string name(32, 'N');
    // At 32 characters the name is one over the limit. The text has no OBJ section either, so the
    // single message shows that the parser stops at the name.
    EXPECT_EQ(PanelDialogDefParseText(s, name, kHead), nullptr);
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"DLG385:  Dialog name '" + name +
                                                      "' longer than 31 characters."});
    ts.ClearMessages();
    // This entry point looks for a file instead of taking text, and its message gives the name in
    // the case it was asked for.
    EXPECT_EQ(PanelDialogDefParse(s, "nosuch"), nullptr);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{"DLG300:  Dialog definition 'nosuch.dlg' not found."});
}

TEST_F(DialogDefObjects, NumbersKeepTheirLimitInsteadOfWrapping) {
    // 4294967297 is 2 to the power of 32 plus 1, which would turn into 1 in 32 bits and then pass
    // a range check.
    EXPECT_EQ(DialogNumber("4294967297"), 4294967297LL);
    // A value too large even for 64 bits stops at 10 to the power of 18.
    EXPECT_EQ(DialogNumber("99999999999999999999999"), 1000000000000000000LL);
    // Reading ends at the first character that is no digit, so "-12x" gives -12 and a text without
    // leading digits gives 0.
    EXPECT_EQ(DialogNumber("-12x"), -12);
    EXPECT_EQ(DialogNumber("x"), 0);
}

}  // namespace
