// The Tolmar colorization panels: COLORS lists the types of every folder of ZPATH.COLORIZATION
// (an earlier folder hides a later one's type), E opens the word or field form of a type, a
// refused form leaves the .clr file byte for byte as it was, an accepted one writes it, and the
// word lists delete and add words of one word set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/colorize.h"
#include "core/edit/color_def.h"
#include "core/session/keycmd.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/panel.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Walks through the colorization panels against real .clr files in two folders, with user ahead of
// shared. Edit goes from the list to a type's form, TypeInRow fills its fields, an empty command
// submits it, and two CANCELs close first the form and then the list. Results are read from
// messages, frames, session variables and the files themselves. The cobol text serves the word
// form and the text after it the field form; both are also the expected bytes when a form is
// refused.
constexpr const char* kCobol =
    "COLOR_DELIMITERS ( ) . ,\n"
    "COLOR_BLANK_IS_DELIMITER YES\n"
    "COLOR_CASE_SENSE NO\n"
    "COLOR_LITERALS 14,0\n"
    "COLOR_TO_END 10,0,*>\n"
    "\n//**** WORD SET ****\n"
    "COLOR_WORD_SET 11,0\n"
    "COLOR_WORD MOVE\n"
    "\n//**** WORD SET ****\n"
    "COLOR_WORD_SET 12,0\n"
    "COLOR_WORD ADD\n"
    "COLOR_WORD SUBTRACT\n"
    "COLOR_WORD DIVIDE\n";
// Each line gives the colour pair, the first and last column and the name, so Seq covers columns 1
// to 6 and Code covers 7 to 72.
constexpr const char* kFixed = "COLOR_FIELD 1,2,1,6,Seq\nCOLOR_FIELD 3,0,7,72,Code\n";

// Gives the tests two folders that share one type, and the helpers that move between the list and
// its forms. The member strings hold the folder paths, which the expected messages and list rows
// are built from.
class Colorization : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        user = ts.root() + "/user";
        shared = ts.root() + "/shared";
        ts.WriteFile("user/cobol.clr", kCobol);
        ts.WriteFile("user/FIXED.clr", kFixed);
        // The same type as user/cobol.clr with other case and other contents, so the tests can
        // tell which folder's copy is used.
        ts.WriteFile("shared/COBOL.clr", "COLOR_LITERALS 1,0\n");
        ts.WriteFile("shared/shell.clr", "COLOR_LITERALS 2,0\n");
        // The order matters: the first folder's types hide equal ones in the second, and copies
        // and new types are written to the first.
        VarSet(s, "ZPATH.COLORIZATION", user + ";" + shared);
    }
    void List() {
        Command("COLORS");
        ts.ClearMessages();
        ASSERT_EQ(TopName(), "CLRLIST") << Screen();
    }
    std::vector<std::string> Rows(const std::string& list) {
        std::vector<std::string> out;
        // Element 0 holds the number of rows and the rows themselves count from 1. std::stoi
        // throws on text that is not a number, so the list has to be built before this is called.
        const int n = std::stoi(VarGet(s, list + ".0"));
        for (int i = 1; i <= n; ++i) out.push_back(VarGet(s, list + "." + std::to_string(i)));
        return out;
    }
    // The type's form, opened with E from the list.
    void Edit(const std::string& type, const char* form) {
        List();
        LineCommands({{type, "e"}});
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(TopName(), form) << Screen();
        ts.ClearMessages();
    }
    // Types text into the n-th input field (from 1) right of the label.
    void TypeInRow(const std::string& label, int n, const std::string& text) {
        // Takes the first row that holds the label. The search minds case, so "Begin:" does not
        // stop at "Comment begin/end:".
        for (int r = 1; r <= P()->rows; ++r) {
            const size_t at = Row(r).find(label);
            if (at == std::string::npos) continue;
            std::vector<int> columns;
            // Object columns count from 1 and at from 0, so the label's last character stands in
            // column at + label.size(). A field must start beyond it, which leaves out fields on
            // the left of the same row.
            for (const auto& o : P()->rowObjects[static_cast<size_t>(r)])
                if (o->type == POBJ_INPUT && o->column > static_cast<int>(at + label.size()))
                    columns.push_back(o->column);
            // The objects are not taken to be in screen order. Sorting makes n mean the n-th field
            // from the left.
            std::sort(columns.begin(), columns.end());
            ASSERT_GE(static_cast<int>(columns.size()), n) << label << "\n" << Screen();
            Click(r, columns[static_cast<size_t>(n - 1)]);
            // Clears the old value first, so a shorter new one does not keep its tail.
            PanelEraseEof(P());
            Chars(text);
            return;
        }
        FAIL() << label << "\n" << Screen();
    }
    std::unique_ptr<ColorizationDef, ClrDefDeleter> Read(const std::string& type) {
        // The definition is read again on each call, so the tests see what was written and not
        // what the form holds. The pointer owns it and frees it through ClrDefDeleter.
        return std::unique_ptr<ColorizationDef, ClrDefDeleter>(ClrDefRead(s, type));
    }
    std::string user, shared;
};

TEST_F(Colorization, EachFolderListsTheTypesNotListedBefore) {
    List();
    // The shared COBOL is missing because the user folder already listed that type. Each folder
    // opens with a marker row, and the types show in upper case whatever the file name's case.
    EXPECT_EQ(Rows("ClrList.List"),
              (std::vector<std::string>{"<In: " + AsciiUpper(user) + "/>", "COBOL", "FIXED",
                                        "<In: " + AsciiUpper(shared) + "/>", "SHELL"}));
    // The case with two null pointers submits the list with no letter beside any row.
    ExpectRefusals(
        {
            {"SHELL", "f", "DLGCLRIZ10:  'F' line command not supported in this list"},
            {nullptr, nullptr, "DLGCLRIZ15:  Specify line command before commiting dialog."},
        },
        "CLRLIST");
    // With one folder left there are no marker rows, and the shared COBOL is no longer hidden.
    VarSet(s, "ZPATH.COLORIZATION", shared);
    List();
    EXPECT_EQ(Rows("ClrList.List"), (std::vector<std::string>{"COBOL", "SHELL"}));
}

TEST_F(Colorization, EditOpensTheFieldFormOnlyForATypeWithFields) {
    struct Case {
        const char* type;
        const char* command;
        const char* form;
        const char* nameVar;
    };
    // An empty file has no field lines, so its type opens in the word form.
    ts.WriteFile("user/empty.clr", "");
    // The COBOL case uses S in place of E, which opens the form just the same.
    const Case cases[] = {
        {"FIXED", "e", "CLRFIELD", "ClrField.Name"},
        {"COBOL", "s", "CLRWORD", "ClrWord.Name"},
        {"EMPTY", "e", "CLRWORD", "ClrWord.Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        List();
        LineCommands({{c.type, c.command}});
        ASSERT_EQ(TopName(), c.form) << Screen();
        EXPECT_EQ(VarGet(s, c.nameVar), c.type);
        Command("CANCEL");
        EXPECT_EQ(TopName(), "CLRLIST");
    }
    Edit("FIXED", "CLRFIELD");
    EXPECT_EQ(VarGet(s, "ClrField.Color2"), "3,0");
    EXPECT_EQ(VarGet(s, "ClrField.Name2"), "Code");
    // The file has two fields, so row 3 shows what an unused row holds: the pair for no colour,
    // last column 80 and the name Undefined.
    EXPECT_EQ(VarGet(s, "ClrField.Color3"), "0,2");
    EXPECT_EQ(VarGet(s, "ClrField.To3"), "80");
    EXPECT_EQ(VarGet(s, "ClrField.Name3"), "Undefined");
}

// C and R open the object dialogs for a .clr file: the copy lands in the first folder, the
// rename stays in the type's own folder, and the list comes back with the new names.
TEST_F(Colorization, CopyAndRenameWorkOnTheTypesFile) {
    struct Case {
        const char* type;
        const char* command;
        const char* dialog;
        const char* title;
        const char* to;
        const char* text;  // the new file's
    };
    const Case cases[] = {
        {"SHELL", "c", "COPYOBJ", "Copy Program Source Colorization", "sh2",
         "COLOR_LITERALS 2,0\n"},
        {"FIXED", "r", "RENAMEOBJ", "Rename Program Source Colorization", "cols", kFixed},
    };
    // The list is opened once, before the loop, so the second case also proves that the copy
    // brought a usable list back.
    List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        LineCommands({{c.type, c.command}});
        ASSERT_EQ(TopName(), c.dialog) << Screen();
        EXPECT_EQ(VarGet(s, std::string("Z") + c.dialog + ".TITLE"), c.title);
        EXPECT_EQ(VarGet(s, std::string(c.dialog) + ".FROM"), c.type);
        TypeAfter("To name:", c.to);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        // The file takes the name as typed, in lower case, while the list shows it in upper case.
        // SHELL comes from the shared folder, yet its copy is expected in the user folder.
        EXPECT_EQ(ts.ReadFile(user + "/" + c.to + ".clr"), c.text);
        ASSERT_EQ(TopName(), "CLRLIST") << Screen();
        EXPECT_EQ(FramesNamed("CLRLIST"), 1);
    }
    // A rename must not leave the old file behind. The copied SHELL, by contrast, is still listed
    // under the shared folder.
    EXPECT_FALSE(OsIsFile(user + "/FIXED.clr"));
    EXPECT_EQ(Rows("ClrList.List"),
              (std::vector<std::string>{"<In: " + AsciiUpper(user) + "/>", "COBOL", "COLS", "SH2",
                                        "<In: " + AsciiUpper(shared) + "/>", "SHELL"}));
}

TEST_F(Colorization, ARefusedWordFormKeepsWhatWasTypedAndWritesNothing) {
    struct Case {
        const char* label;
        int field;  // the n-th field right of the label
        const char* value;
        const char* message;
    };
    // Each case changes one field of a form that is otherwise valid. "0,2" for the comment to end
    // is refused because the cobol file has the text *> there, which then has no colour.
    const Case cases[] = {
        {"Begin:", 1, "/*", "DLGCLRIZ25:  Comment 'to chars' missing."},
        {"Word set 1:", 1, "16,0",
         "DLGCLRIZ14:  'Wordset 1' foreground color must be between 0 and 15."},
        {"Word set 2:", 1, "-1,3",
         "DLGCLRIZ14:  'Wordset 2' foreground color must be between 0 and 15."},
        {"Literals:", 1, "3,99",
         "DLGCLRIZ13:  'Literal' background color must be between 0 and 15."},
        {"Literals:", 1, "3,3",
         "DLGCLRIZ60:  'Literal' foreground color must be different than background color."},
        {"Comment to end:", 1, "0,2", "DLGCLRIZ30:  Comment 'to end' colors missing."},
        {"Comment col-to-end:", 2, "*",
         "DLGCLRIZ35:  Comment col-to-end specified, but no colors specified."},
        {"Integers:", 1, "4,16",
         "DLGCLRIZ13:  'Integers' background color must be between 0 and 15."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Edit("COBOL", "CLRWORD");
        TypeInRow(c.label, c.field, c.value);
        Command("");
        std::vector<std::string> messages = Messages();
        // The * typed here lacks both its colours and its column, so two messages come. The colour
        // message is first; the column one is dropped before the comparison.
        if (std::string(c.label) == "Comment col-to-end:") {
            // Its column is missing too: every comment rule reports.
            ASSERT_EQ(messages.size(), 2u);
            messages.pop_back();
        }
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "CLRWORD");
        EXPECT_EQ(FramesNamed("CLRWORD"), 1);
        // The refused value has to be on the screen still, so the user can correct it in place.
        EXPECT_NE(Screen().find(c.value), std::string::npos) << Screen();
        EXPECT_EQ(ts.ReadFile(user + "/cobol.clr"), kCobol);
        // The first CANCEL closes the form and the second the list, so the next case opens both
        // anew.
        Command("CANCEL");
        Command("CANCEL");
    }
}

TEST_F(Colorization, AnAcceptedWordFormIsWrittenAndShownAgain) {
    Edit("COBOL", "CLRWORD");
    TypeInRow("Comment begin/end:", 1, "2,0");
    TypeInRow("Begin:", 1, "/,*");
    TypeInRow("End:", 1, "*/");
    // The blanks are typed on purpose: the pair is expected back as 4,1.
    TypeInRow("Literals:", 1, " 4, 1");
    // The pair for no colour. Set 1 loses its colour by it, while the words of set 2 must stay.
    TypeInRow("Word set 1:", 1, "0,2");
    // The blanks only separate the characters, so the file should give back the three delimiters (
    // ) and ;.
    TypeInRow("Delimiters:", 1, "( ) ;");
    TypeInRow("Comment col-to-end:", 1, "5,0");
    TypeInRow("Col text:", 1, "*");
    TypeInRow("Column:", 1, "7");
    // A comma would end the begin text in the file.
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGCLRIZ70:  'Comment begin' may not hold a comma."});
    EXPECT_EQ(ts.ReadFile(user + "/cobol.clr"), kCobol);
    ts.ClearMessages();
    // Only the refused field is typed again. The other values come from the first attempt, which
    // shows that the form kept them.
    TypeInRow("Begin:", 1, "/*");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "CLRWORD");
    EXPECT_EQ(FramesNamed("CLRWORD"), 1);
    EXPECT_EQ(VarGet(s, "ClrWord.ColorLiteral"), "4,1");
    const auto def = Read("COBOL");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->beginText, "/*");
    EXPECT_EQ(def->endText, "*/");
    // The byte is the foreground times 16 plus the background: 2,0 gives 0x20 and the literals'
    // 4,1 gives 0x41.
    EXPECT_EQ(def->begEnd.Byte(), 0x20);
    EXPECT_EQ(def->literals.Byte(), 0x41);
    EXPECT_EQ(def->delimiters, "();");
    EXPECT_FALSE(def->sets[0].color.Set());
    // Sets count from 0 here and from 1 on the form, so index 1 is "Word set 2" with ADD, SUBTRACT
    // and DIVIDE.
    EXPECT_EQ(ClrWordSetList(*def, 1).size(), 3u);
    // This comment was not touched on the form, so it has to come through the rewriting of the
    // file unchanged.
    EXPECT_EQ(def->toEndText, "*>");
    EXPECT_EQ(def->colToEndText, "*");
    EXPECT_EQ(def->colToEndColumn, 7);
}

// Comment rules that need more than one field: begin and end texts without their colours, a
// column-to-end comment without its column. Every rule that fails reports; nothing is written.
TEST_F(Colorization, EachMissingPartOfACommentIsReported) {
    struct Field {
        const char* label;
        const char* value;
    };
    struct Case {
        std::vector<Field> fields;
        std::vector<std::string> messages;
    };
    // The last case gives a text alone, so it breaks two rules and expects both messages in this
    // order.
    const Case cases[] = {
        {{{"Begin:", "/*"}, {"End:", "*/"}}, {"DLGCLRIZ20:  Comment 'begin/end' colors missing."}},
        {{{"Comment col-to-end:", "5,0"}, {"Col text:", "*"}, {"Column:", "0"}},
         {"DLGCLRIZ40:  Comment column must be greater than 0."}},
        {{{"Col text:", "*"}},
         {"DLGCLRIZ35:  Comment col-to-end specified, but no colors specified.",
          "DLGCLRIZ40:  Comment column must be greater than 0."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.back());
        Edit("COBOL", "CLRWORD");
        for (const Field& f : c.fields) TypeInRow(f.label, 1, f.value);
        Command("");
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(TopName(), "CLRWORD");
        EXPECT_EQ(FramesNamed("CLRWORD"), 1);
        EXPECT_EQ(ts.ReadFile(user + "/cobol.clr"), kCobol);
        Command("CANCEL");
        Command("CANCEL");
    }
}

// "0,2" is the form's way of saying no colour, for the integers as for every other pair.
TEST_F(Colorization, NoColourForTheIntegersTakesThemOutOfTheFile) {
    ts.WriteFile("user/ints.clr", "COLOR_INTEGERS 5,0\n");
    Edit("INTS", "CLRWORD");
    EXPECT_EQ(VarGet(s, "ClrWord.ColorIntegers"), "5,0");
    TypeInRow("Integers:", 1, "0,2");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The whole line has to go. A line kept with the pair 0,2 would be read as a real colour pair.
    EXPECT_EQ(ts.ReadFile(user + "/ints.clr").find("COLOR_INTEGERS"), std::string::npos)
        << ts.ReadFile(user + "/ints.clr");
    EXPECT_FALSE(Read("INTS")->integers.Set());
    EXPECT_EQ(VarGet(s, "ClrWord.ColorIntegers"), "0,2");
}

TEST_F(Colorization, TheFieldFormChecksEveryRowBeforeStoringAny) {
    Edit("FIXED", "CLRFIELD");
    // Valid by itself, as it clears row 1. It must still not reach the file while row 3 is
    // refused.
    TypeInRow("Field 1:", 1, "0,2");
    TypeInRow("Field 3:", 1, "4,0");
    // The fields after the colour are From, To and the name, so this asks for columns 10 to 5.
    TypeInRow("Field 3:", 2, "10");
    TypeInRow("Field 3:", 3, "5");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGCLRIZ55:  Field 3, 'To' column must be greater or equal to "
                              "'From' column."});
    EXPECT_EQ(ts.ReadFile(user + "/FIXED.clr"), kFixed);
    EXPECT_EQ(TopName(), "CLRFIELD");
    EXPECT_EQ(FramesNamed("CLRFIELD"), 1);
    // The row as typed is still there to be mended.
    TypeInRow("Field 3:", 2, "0");
    Command("");
    // The earlier message has not been cleared, so the new one is looked for at the end.
    EXPECT_EQ(Messages().back(),
              "DLGCLRIZ50:  Field 3, 'From' and 'To' columns must be greater than 0.");
    TypeInRow("Field 3:", 2, "73");
    TypeInRow("Field 3:", 3, "80");
    TypeInRow("Field 3:", 4, "Id");
    ts.ClearMessages();
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The cleared first row is gone: two fields are left.
    EXPECT_EQ(ts.ReadFile(user + "/FIXED.clr"),
              "COLOR_FIELD 3,0,7,72,Code\nCOLOR_FIELD 4,0,73,80,Id\n");
    // Code and Id have moved up to rows 1 and 2, so row 3, where Id was typed, is unused again.
    EXPECT_EQ(VarGet(s, "ClrField.Color3"), "0,2");
}

TEST_F(Colorization, WordListsDeleteAndAddWordsOfOneSet) {
    Edit("COBOL", "CLRWORD");
    // The command counts sets as the form does, so 2 opens the set that the definition holds at
    // index 1.
    Command("EDITCLRWORDS 2");
    ASSERT_EQ(TopName(), "CLRWORDS") << Screen();
    // The list is in alphabetical order, unlike the file, where SUBTRACT stands before DIVIDE.
    EXPECT_EQ(Rows("ClrWords.List"), (std::vector<std::string>{"ADD", "DIVIDE", "SUBTRACT"}));
    // Two deletes in one pass: both words have to go and the list must come back once.
    LineCommands({{"ADD", "d"}, {"SUBTRACT", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "CLRWORDS");
    EXPECT_EQ(FramesNamed("CLRWORDS"), 1);
    EXPECT_EQ(Rows("ClrWords.List"), std::vector<std::string>{"DIVIDE"});
    EXPECT_EQ(ClrWordSetList(*Read("COBOL"), 1), std::vector<std::string>{"DIVIDE"});

    ExpectRefusals({{"DIVIDE", "x", "DLGCLRIZ45:  'X' line command not supported in this list"}},
                   "CLRWORDS");
    Command("DIALOG CLRWORDNEW");
    ASSERT_EQ(TopName(), "CLRWORDNEW") << Screen();
    // The blank separates two words, so one entry takes the set from one word to three.
    TypeAfter("Words:", "if then");
    Command("");
    EXPECT_EQ(TopName(), "CLRWORDS");
    EXPECT_EQ(Rows("ClrWords.List").size(), 3u);
    EXPECT_EQ(ClrWordSetList(*Read("COBOL"), 1).size(), 3u);
    // The other set keeps its only word, so the changes went to the chosen set alone.
    EXPECT_EQ(ClrWordSetList(*Read("COBOL"), 0), std::vector<std::string>{"MOVE"});
}

TEST_F(Colorization, AWordSetOutsideOneToEightOpensNoList) {
    // Sent before a form is open, so there is no type whose words could be listed.
    Command("EDITCLRWORDS 1");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGCLRIZ80:  No colorization type is being edited."});
    EXPECT_EQ(FramesNamed("CLRWORDS"), 0);
    // One number above the range, one below it and one text that is no number.
    for (const char* set : {"9", "-1", "two"}) {
        SCOPED_TRACE(set);
        Edit("COBOL", "CLRWORD");
        Command(std::string("EDITCLRWORDS ") + set);
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string("DLGCLRIZ65:  Word set '") +
                                                       set + "' is not a number from 1 to 8."});
        EXPECT_EQ(TopName(), "CLRWORD");
        EXPECT_EQ(FramesNamed("CLRWORDS"), 0);
        Command("CANCEL");
        Command("CANCEL");
    }
}

TEST_F(Colorization, DeleteRemovesOnlyTheFirstFoldersCopy) {
    List();
    // COBOL exists in both folders, SHELL only in the shared one. The first delete takes the
    // user's file; the second is refused and leaves its file alone.
    LineCommands({{"COBOL", "d"}, {"SHELL", "d"}});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGCLRIZ5:  Unable to delete '" + shared + "/shell.clr'"});
    EXPECT_FALSE(OsIsFile(user + "/cobol.clr"));
    EXPECT_TRUE(OsIsFile(shared + "/COBOL.clr"));
    EXPECT_TRUE(OsIsFile(shared + "/shell.clr"));
    EXPECT_EQ(TopName(), "CLRLIST");
    EXPECT_EQ(FramesNamed("CLRLIST"), 1);
    // With the user's copy gone, the shared COBOL is no longer hidden and appears under its own
    // folder.
    EXPECT_EQ(Rows("ClrList.List"),
              (std::vector<std::string>{"<In: " + AsciiUpper(user) + "/>", "FIXED",
                                        "<In: " + AsciiUpper(shared) + "/>", "COBOL", "SHELL"}));
    // A delete before a copy: the list is built again once, under the copy dialog.
    ts.ClearMessages();
    LineCommands({{"FIXED", "d"}, {"SHELL", "c"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsIsFile(user + "/FIXED.clr"));
    EXPECT_EQ(TopName(), "COPYOBJ");
    EXPECT_EQ(VarGet(s, "COPYOBJ.FROM"), "SHELL");
    EXPECT_EQ(FramesNamed("CLRLIST"), 1);
    // Rows counts from 0 here. The user's marker is at 0 with no types left below it, so the
    // shared folder's marker follows directly.
    EXPECT_EQ(Rows("ClrList.List")[1], "<In: " + AsciiUpper(shared) + "/>");
}

TEST_F(Colorization, ANewTypeIsWrittenOnlyWhenItsFormIsSaved) {
    struct Case {
        const char* button;
        const char* dialog;
        const char* form;
    };
    const Case cases[] = {{"DIALOG CLRWORDNEWNAME", "CLRWORDNEWNAME", "CLRWORD"},
                          {"DIALOG CLRFIELDNEWNAME", "CLRFIELDNEWNAME", "CLRFIELD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        List();
        Command(c.button);
        ASSERT_EQ(TopName(), c.dialog) << Screen();
        // Typed in lower case, it still meets the existing COBOL, so the check does not mind case.
        TypeAfter("Type:", "cobol");
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "DLGCLRIZ85:  Colorization type 'COBOL' already exists."});
        EXPECT_EQ(TopName(), c.dialog);
        ts.ClearMessages();
        TypeAfter("Type:", "newt");
        Command("");
        ASSERT_EQ(TopName(), c.form) << Screen();
        EXPECT_EQ(FramesNamed(c.dialog), 0);
        Command("CANCEL");
        // Naming the type opens its form without creating a file, so a cancelled form leaves
        // nothing behind.
        EXPECT_FALSE(OsIsFile(user + "/NEWT.clr"));
        EXPECT_EQ(TopName(), "CLRLIST");
        Command("CANCEL");
    }
    List();
    Command("DIALOG CLRFIELDNEWNAME");
    TypeAfter("Type:", "newt");
    Command("");
    // Only the colour is typed. The written line takes columns 1 to 80 and the name Undefined from
    // the unused row's values.
    TypeInRow("Field 1:", 1, "2,0");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(ts.ReadFile(user + "/NEWT.clr"), "COLOR_FIELD 2,0,1,80,Undefined\n");
}

}  // namespace
