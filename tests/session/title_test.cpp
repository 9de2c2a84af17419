// The main window's title and the idle caption.
#include "core/session/title.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// Only the address of this int is used here, as the handle of the one open task. The view hook
// ignores which task it is asked about and hands back g_view.
int g_task;
TaskView g_view;

const TaskHooks* TitleHooks() {
    // Static, so the address given to the session stays good after the return. The hook reads
    // g_view when it is called, so a test can change a field and update the title again without
    // setting the hooks anew.
    static const TaskHooks hooks = [] {
        TaskHooks h;
        h.view = [](Task*, TaskView* out) {
            *out = g_view;
            return true;
        };
        return h;
    }();
    return &hooks;
}

class TitleTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        s->edition = "Lumira";
        TaskHooksSet(s, TitleHooks());
        // g_view is shared by all tests in this fixture, so what an earlier test left in it is
        // wiped before the common fields are filled.
        g_view = TaskView{};
        g_view.name = "PAY.CBL";
        g_view.folder = "/src/cobol";
        g_view.hasProfile = true;
    }
    void OpenTask() {
        TaskAdd(s, reinterpret_cast<Task*>(&g_task));
        DisplayFramePush(s, "task", "PAY.CBL");
    }
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(TitleTest, TextReadBackCanBePassedInAgain) {
    struct Case {
        const char* name;
        const char* text;
        const char* title;
    };
    // A leading number in brackets is dropped, but "[x]" is not a number and stays. Blanks in
    // front shrink to one, while those inside the text are kept. A session name already in front
    // is not added twice: " PROD  word" comes back unchanged.
    const Case cases[] = {
        {"", "[2] word", " word"},
        {"", "   Loading:  a.txt", " Loading:  a.txt"},
        {"", "[x] word", " [x] word"},
        {"PROD", "word", " PROD  word"},
        {"PROD", " PROD  word", " PROD  word"},
        {"PROD", "[12]  word", " PROD  word"},
    };
    for (const Case& c : cases) {
        SessionSetName(s, c.name);
        MainTitleUpdate(s, c.text);
        EXPECT_EQ(UiGetTitle(), c.title) << c.text;
    }
}

TEST_F(TitleTest, TaskTitleFromItsFileAndProfile) {
    OpenTask();
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " PAY.CBL  Path=/src/cobol  Recfm=F  Data=ASCII");

    g_view.recfm = 'V';
    g_view.ebcdic = true;
    g_view.utf16 = true;
    g_view.eor = "CRLF";
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(),
              " PAY.CBL  Path=/src/cobol  Recfm=V  Data=EBCDIC(UTF-16 Unicode)  Eor=CRLF");

    // Format R is written as RDP. The Eor part goes away although g_view.eor still holds CRLF from
    // the step before.
    g_view.recfm = 'R';
    g_view.utf16 = false;
    VarSet(s, "ZEDIT.TASKBAR", "TRUE");  // the name is on the task bar already
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " Path=/src/cobol  Recfm=RDP  Data=EBCDIC");

    s->edition = "Tolmar";  // always the file name
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " PAY.CBL  Path=/src/cobol  Recfm=RDP  Data=EBCDIC");

    // Without a profile even the file name and path are left out, and only the leading blank
    // remains.
    g_view.hasProfile = false;
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " ");
}

TEST_F(TitleTest, FileListAndPanelIds) {
    DisplayFramePush(s, "filelist", "FLIST");
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " File List");
    s->edition = "Tolmar";
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), " ");
    // The title text is still empty here, so the leading blank and the two blanks before PanelID
    // stand together. A file list has no panel and shows none; menus and dialogs show the frame's
    // name with .MNU or .DLG added.
    s->views.showPanelId = true;
    MainTitleUpdate(s);
    EXPECT_EQ(UiGetTitle(), "   PanelID=none");
    DisplayFramePush(s, "menu", "PRIMARY");
    MainTitleUpdate(s, "Primary Option Menu");
    EXPECT_EQ(UiGetTitle(), " Primary Option Menu  PanelID=PRIMARY.MNU");
    DisplayFramePush(s, "dialog", "FIND");
    MainTitleUpdate(s, "Find");
    EXPECT_EQ(UiGetTitle(), " Find  PanelID=FIND.DLG");
}

TEST_F(TitleTest, VersionCaptionWithTheEnterKeys) {
    VarSet(s, "ZVEKEDITION", "Lumira");
    VarSet(s, "ZVEKVERSION", "7.0");
    EXPECT_EQ(VersionCaption(s), "VEK/LumiraEdition 7.0");
    struct Case {
        const char* style;
        const char* key3270;
        const char* keyCr;
        const char* caption;
    };
    // NumKeypad joins straight onto Enter, whereas Ctrl takes a plus sign. An unknown key such as
    // X leaves its place empty but keeps the brackets. The style must be exactly 3270: with 3270x
    // the key part is missing altogether.
    const Case cases[] = {
        {"3270", "Ctrl", "Enter", "VEK/LumiraEdition 7.0  (3270-ENTER = Ctrl+Enter,  CR = Enter)"},
        {"3270", "NumKeypad", "RightCtrl",
         "VEK/LumiraEdition 7.0  (3270-ENTER = NumKeypadEnter,  CR = RightCtrl)"},
        {"3270", "X", "", "VEK/LumiraEdition 7.0  (3270-ENTER = ,  CR = )"},
        {"Windows", "Ctrl", "Enter", "VEK/LumiraEdition 7.0"},
        {"3270x", "Ctrl", "Enter", "VEK/LumiraEdition 7.0"},
    };
    for (const Case& c : cases) {
        VarSet(s, "ZENTER.STYLE", c.style);
        VarSet(s, "ZENTER.KEY.3270", c.key3270);
        VarSet(s, "ZENTER.KEY.CR", c.keyCr);
        EXPECT_EQ(VersionCaption(s), c.caption);
        EXPECT_EQ(MainCaption(s), c.caption);
    }
}

TEST_F(TitleTest, SessionNameIsCut) {
    SessionSetName(s, std::string(40, 'S'));
    // Of the 40 characters 31 are kept, and the two blanks before the text are not counted among
    // them.
    MainTitleUpdate(s, "x");
    EXPECT_EQ(UiGetTitle(), " " + std::string(31, 'S') + "  x");
}
