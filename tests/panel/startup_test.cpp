// Start-up's folders: the install folder, the read/write root and its tree, the user's folders
// made on first use with their messages, the start-up macro's place.
#include "panel/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/profile.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// Runs PanelFoldersSetup and the lookups that depend on it inside a scratch tree, then compares
// the session fields, the folders on disk and the queued messages with what is expected.
// StartupEnv carries the process's surroundings as plain fields, so a test picks its case by
// filling or clearing one before the call. PanelUserFolderPath builds on the rwRoot and userName
// held in the session, so the tests that use it run the setup first. A root named by rwVar gets
// its folders at the first lookup, while the default root below the home folder is built during
// the setup itself.
unsigned ModeOf(const std::string& path) {
    struct stat st;
    // A path that stat can't read gives 0, which differs from the 0700 the tests expect, so a
    // missing folder fails the mode check as well.
    if (stat(path.c_str(), &st) != 0) return 0;
    // The mask drops the file type bits: a folder's 040700 becomes 0700.
    return st.st_mode & 0777;
}

// The caller makes the folder first, so an empty list means that nothing was put into it.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> out;
    OsDirNames(folder, true, &out);
    return out;
}

// Gives a test a session without root or user, and an environment for the user ann whose paths lie
// below the session's own folder. The pointer s belongs to t and lives as long as it does.
class StartupTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        // Emptied so that the root and user read after the setup are the ones it stored, not those
        // the test session began with.
        s->rwRoot.clear();
        s->userName.clear();
        env.programPath = t.root() + "/inst/bin/TolmarEdition";
        env.userName = "ann";
        env.home = t.root() + "/home";
        OsMakeDirs(env.home, 0700);
    }
    TestSession t;
    Session* s = nullptr;
    StartupEnv env;
    // Starts as true, so a test expecting false proves that the setup wrote it.
    bool newUser = true;
};

TEST_F(StartupTest, ReadWriteRootFromVariableMakesNothingAndSaysNothing) {
    std::string rw = t.root() + "/shared";
    OsMakeDirs(rw, 0755);
    env.rwVar = rw;
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    EXPECT_FALSE(newUser);
    EXPECT_EQ(s->rwRoot, rw);
    // Checked before any user folder is looked up, because a lookup would make System or Temp
    // here.
    EXPECT_TRUE(FolderEntries(rw).empty());
    EXPECT_FALSE(OsExists(env.home + "/.local"));
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(StartupTest, UserFoldersMadeOnFirstUseWithTheirMessage) {
    std::string rw = t.root() + "/shared";
    OsMakeDirs(rw, 0755);
    env.rwVar = rw;
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);

    EXPECT_EQ(PanelUserFolderPath(s, "System"), rw + "/System/ann");
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"Created user directory for VEK options files:\n\n" + rw +
                                       "/System/ann"});
    // The user's folder is closed to other accounts although the shared root above it was made
    // with 0755.
    EXPECT_EQ(ModeOf(rw + "/System/ann"), 0700u);
    t.ClearMessages();
    EXPECT_EQ(PanelUserFolderPath(s, "System"), rw + "/System/ann");
    EXPECT_TRUE(t.Messages().empty());

    // Another user of the same root: only the user's own folder is new.
    s->userName = "bob";
    // The setup isn't run again: the lookup takes the user name from the session at the moment of
    // the call.
    EXPECT_EQ(PanelUserFolderPath(s, "Temp"), rw + "/Temp/bob");
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"Created user directory for VEK temporary files:\n\n" + rw +
                                       "/Temp/bob"});
}

TEST_F(StartupTest, FirstProfileLoadOnASharedRootMakesTheUserFolders) {
    std::string rw = t.root() + "/shared";
    OsMakeDirs(rw, 0755);
    env.rwVar = rw;
    s->installFolder.clear();
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    // This has to follow the setup, which works out the install folder anew from the made-up
    // program path. The profile load then finds the build's own files.
    s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
    PanelProfileLoad(s);
    // The whole list is compared, so the order counts: the options folder is reported before the
    // temporary one.
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{
                  "Created user directory for VEK options files:\n\n" + rw + "/System/ann",
                  "Created user directory for VEK temporary files:\n\n" + rw + "/Temp/ann"}));
    EXPECT_EQ(VarGet(s, "ZPATH.TEMP"), rw + "/Temp/ann");
}

TEST_F(StartupTest, UserFolderThatCannotBeMadeIsReportedAndPathReturned) {
    // A file stands where a folder of the root would have to be made.
    env.rwVar = t.WriteFile("blocker", "x") + "/root";
    // The setup succeeds even though this root can never be made, since a root from the variable
    // isn't created yet. The failure shows at the first lookup.
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    // The path returned stops at System, without the user's name.
    EXPECT_EQ(PanelUserFolderPath(s, "System"), env.rwVar + "/System");
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "SESSION52:  Unable to create path for user control files:\n\n" +
                                env.rwVar + "/System"});
}

TEST_F(StartupTest, RootNamedByTheEnvironmentIsMadeWhenFirstNeeded) {
    env.rwVar = t.root() + "/new/root";
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    // Separates the two steps: the setup stores the name of the root, and the lookup below makes
    // the root, System and the user's folder together.
    EXPECT_FALSE(OsIsDir(env.rwVar));
    EXPECT_EQ(PanelUserFolderPath(s, "System"), env.rwVar + "/System/" + s->userName);
    EXPECT_TRUE(OsIsDir(env.rwVar + "/System/" + s->userName));
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"Created user directory for VEK options files:\n\n" +
                                       env.rwVar + "/System/" + s->userName});
}

TEST_F(StartupTest, DefaultTreeMadeOnceForANewUser) {
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    std::string root = env.home + "/.local/share/vek/Tolmar";
    EXPECT_EQ(s->rwRoot, root);
    EXPECT_TRUE(newUser);
    for (const char* sub : {"/Temp", "/Temp/ann", "/System", "/System/AllUsers", "/System/ann"})
        EXPECT_TRUE(OsIsDir(root + sub)) << sub;
    EXPECT_EQ(ModeOf(root + "/Temp/ann"), 0700u);
    EXPECT_EQ(ModeOf(root + "/System/ann"), 0700u);
    EXPECT_EQ(ModeOf(root), 0700u);
    // The whole tree gives one message, naming the System folder of the user. Unlike the messages
    // of a lookup, it ends with two line breaks.
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "Created READ/WRITE directory for saving of modified options:\n\n" +
                                root + "/System/ann\n\n"});

    // The next start finds everything in place.
    t.ClearMessages();
    // Runs on the same session and folders, so newUser must turn from true to false.
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    EXPECT_FALSE(newUser);
    EXPECT_TRUE(t.Messages().empty());
    // And the user folder lookup says nothing either.
    EXPECT_EQ(PanelUserFolderPath(s, "Temp"), root + "/Temp/ann");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(StartupTest, DataHomeFromXdgWhenAbsolute) {
    env.xdgDataHome = t.root() + "/xdg";
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    EXPECT_EQ(s->rwRoot, t.root() + "/xdg/vek/Tolmar");
    EXPECT_TRUE(OsIsDir(s->rwRoot + "/System/ann"));

    // A fresh session keeps the root found above out of this result. The relative value is passed
    // over and the folder below home is used.
    TestSession t2;
    env.xdgDataHome = "relative/xdg";
    ASSERT_EQ(PanelFoldersSetup(t2.session(), env, &newUser), 0);
    EXPECT_EQ(t2.session()->rwRoot, env.home + "/.local/share/vek/Tolmar");
}

TEST_F(StartupTest, FolderThatCannotBeMadeEndsStartUp) {
    // Home is a regular file here, so nothing can be made beneath it and the message names the
    // root itself.
    env.home = t.WriteFile("home-is-a-file", "x");
    EXPECT_EQ(PanelFoldersSetup(s, env, &newUser), -1);
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{
                  "Unable to create READ/WRITE directory for saving of modified options:\n\n" +
                  env.home + "/.local/share/vek/Tolmar"});

    t.ClearMessages();
    env.home = t.root() + "/home";
    std::string root = env.home + "/.local/share/vek/Tolmar";
    OsMakeDirs(root, 0700);
    // Now the root exists but a file holds the place of System, so the message names that deeper
    // path instead.
    t.WriteFile("home/.local/share/vek/Tolmar/System", "a file where a folder belongs");
    EXPECT_EQ(PanelFoldersSetup(s, env, &newUser), -1);
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{
                  "Unable to create READ/WRITE directory for saving of modified options:\n\n" +
                  root + "/System"});
}

TEST_F(StartupTest, AccountNamesThatCannotNameAFolderAreRefused) {
    // The name becomes one folder level below System and Temp. With "../x", System/../x would land
    // beside System, outside the user's place; the other names hold a slash or begin with a dot.
    for (const char* name : {"../x", "a/b", ".hidden", ".."}) {
        TestSession t2;
        env.userName = name;
        bool made = false;
        EXPECT_EQ(PanelFoldersSetup(t2.session(), env, &made), -1) << name;
        EXPECT_EQ(t2.Messages(),
                  std::vector<std::string>{std::string("The account name '") + name +
                                           "' can not name a folder for VEK options files."});
        // The refusal comes before any folder is made, so not even the first level of the default
        // tree exists.
        EXPECT_FALSE(OsExists(env.home + "/.local")) << name;
    }
}

TEST_F(StartupTest, NoAccountNameUsesTheFoldersThemselves) {
    env.userName.clear();
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    std::string root = env.home + "/.local/share/vek/Tolmar";
    EXPECT_TRUE(newUser);
    // Without a name the path has no user level, and the lookup returns System itself.
    EXPECT_EQ(PanelUserFolderPath(s, "System"), root + "/System");
}

TEST_F(StartupTest, InstallFolderFromVariableElseBesideTheProgram) {
    // A root from the variable keeps the default tree out of this test, which is about the install
    // folder.
    env.rwVar = t.root();
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    // The program's file name and bin are taken off, leaving inst, and share/vek/Tolmar is added.
    // The result is given although no such folder was made.
    EXPECT_EQ(s->installFolder, t.root() + "/inst/share/vek/Tolmar");
    EXPECT_EQ(s->installRoot, "/");
    env.installVar = "/opt/vek";
    ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
    // The variable's value is used as it stands, with no edition folder added.
    EXPECT_EQ(s->installFolder, "/opt/vek");
}

// An installed edition (<install>/bin/<program> beside Dialogs, Profiles and the rest) finds its
// files in the folder above its own; a build (bin/ beside share/vek/<Edition>) in share/vek.
TEST_F(StartupTest, InstallFolderIsTheFolderAboveTheProgramWhenItHoldsTheEditionsFiles) {
    env.rwVar = t.root();
    struct Case {
        std::vector<const char*> folders;  // made in the folder above bin
        bool installed;
    };
    // Dialogs and Profiles must both be there for the folder to count as installed; either one
    // alone leads to share/vek, as does neither.
    const Case cases[] = {
        {{"Dialogs", "Profiles", "Help", "Menus"}, true},
        {{"Dialogs", "Profiles"}, true},
        {{"Dialogs"}, false},
        {{"Profiles", "share/vek/Tolmar"}, false},
        {{}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new folder for each case, case0, case1 and so on, so folders made for an earlier case
        // can't affect a later one.
        std::string above = t.root() + "/case" + std::to_string(n++) + "/VEKRQ/V70/Tolmar";
        OsMakeDirs(above + "/bin", 0755);
        for (const char* folder : c.folders) OsMakeDirs(above + "/" + folder, 0755);
        env.programPath = above + "/bin/TolmarEdition";
        ASSERT_EQ(PanelFoldersSetup(s, env, &newUser), 0);
        EXPECT_EQ(s->installFolder, c.installed ? above : above + "/share/vek/Tolmar") << above;
        // The edition's name matters just for the build layout: an installed folder is returned as
        // it is, even when asked for Lumira.
        EXPECT_EQ(InstallFolderBesideProgram(env.programPath, "Lumira"),
                  c.installed ? above : above + "/share/vek/Lumira");
    }
}

TEST_F(StartupTest, SystemVariables) {
    // Needs no folder setup, as these values don't depend on the root.
    PanelStartupVarsSet(s, env);
    EXPECT_EQ(VarGet(s, "ZVEKVERSION"), "7.0");
    EXPECT_EQ(VarGet(s, "ZVEKBUILD"), "1651");
    EXPECT_EQ(VarGet(s, "ZVEKEDITION"), "Tolmar");
    EXPECT_EQ(VarGet(s, "ZVEKEXE"), env.programPath);
    EXPECT_EQ(s->programPath, env.programPath);
}

TEST_F(StartupTest, StartupMacroAllUsersFirst) {
    // Root and user are set by hand, since the search reads just these from the session.
    s->rwRoot = t.root() + "/rw";
    s->userName = "tester";
    EXPECT_EQ(StartupMacroPath(s), "");
    std::string mine = t.WriteFile("rw/System/tester/VEKINIT.C", "main(){}\n");
    EXPECT_EQ(StartupMacroPath(s), mine);
    // The user's own macro is still in place, so this shows that the AllUsers one wins when both
    // exist.
    std::string all = t.WriteFile("rw/System/AllUsers/VEKINIT.C", "main(){}\n");
    EXPECT_EQ(StartupMacroPath(s), all);
}

}  // namespace
