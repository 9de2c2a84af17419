#include "core/commands/help_command.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/dialogs/about.h"
#include "core/dialogs/helptoc.h"
#include "core/edit/find_operand.h"
#include "core/files/fileopen.h"
#include "core/profiles/profile.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/instance.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr size_t kOperandMax = 511;

// Where GETLATESTBUILD asks the user to write; a setting, with this address until one is set.
constexpr const char* kSupportAddressVar = "ZSUPPORT.MAIL";
constexpr const char* kSupportAddressDefault = "vek-support@example.com";

struct ContextRow {
    const char* dialog;
    const char* topic;
};

// Dialogs that share the document of another name: dlg_<topic>.help.
constexpr ContextRow kContextTable[] = {
    {"CLRFIELD", "COLORIZE"},   {"CLRLIST", "COLORIZE"},       {"CLRWORD", "COLORIZE"},
    {"CLRWORDNEW", "COLORIZE"}, {"CLRWORDS", "COLORIZE"},      {"COLORLIST", "COLORS"},
    {"CONVERT1", "CONVERT"},    {"CONVERT2", "CONVERT"},       {"CONVERT3", "CONVERT"},
    {"CONVERT4", "CONVERT"},    {"DRIVETOURL2", "DRIVETOURL"}, {"VAREDIT", "VARS"},
    {"FIND", "CHANGE"},         {"KEYSALT", "KEYS"},           {"KEYSCTRL", "KEYS"},
    {"KEYSPFALT", "KEYS"},      {"KEYSPFBASE", "KEYS"},        {"KEYSPFCTRL", "KEYS"},
    {"KEYSPFSHIFT", "KEYS"},    {"REGAPP", "REGAPP"},          {"REGAPPEDIT", "REGAPPEDIT"},
    {"REGEXT", "REGEXT"},       {"REGEXTEDIT", "REGEXTEDIT"},  {"VARFIND", "VARS"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

std::string_view SkipBlanks(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string_view() : text.substr(at);
}

std::string_view TrimEnd(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

// The README / CTAGS suffix is part of a file name: one plain name, never a way out of the
// folder.
bool PlainSuffix(std::string_view suffix) {
    return suffix.find('/') == std::string_view::npos &&
           suffix.find("..") == std::string_view::npos &&
           suffix.find('\0') == std::string_view::npos;
}

// FAQ, LICENSE, README and CTAGS: the document browsed from its start.
void OpenNamed(Session* s, std::string_view name) {
    HelpOpenDoc(s, HelpDocPath(s, name), "");
}

void OpenSuffixed(Session* s, std::string_view prefix, std::string_view rest) {
    std::string suffix = Lower(TrimEnd(SkipBlanks(rest)));
    if (!PlainSuffix(suffix)) {
        ShowMsg(s, "HELP90", "Help document name must be a plain name:  '%s'", suffix.c_str());
        return;
    }
    OpenNamed(s, std::string(prefix) + suffix + ".help");
}

// HELP DIALOG <name>.
void DialogOperand(Session* s, std::string_view name) {
    if (SessionIsTolmar(s)) {
        static constexpr std::string_view kPanelNames[] = {
            "HELPIX", "HELPTOC", "QRFEPCMD", "QRFELCMD", "QRFFPCMD", "QRFFLCMD", "QRFGPCMD"};
        // The front end's own panel dialogs of these names.
        if (std::find(std::begin(kPanelNames), std::end(kPanelNames), name) !=
            std::end(kPanelNames))
            DialogRun(s, name);
        return;
    }
    if (name == "HELPIX") {
        DialogOpen(s, "HELPIX");
    } else if (name == "HELPTOC") {
        HelpTocShow(s);
    } else if (name == "QRFEPCMD") {
        QrfEPcmdOpen(s);
    } else if (name == "QRFELCMD") {
        QrfELcmdOpen(s);
    } else if (name == "QRFFPCMD") {
        QrfFPcmdOpen(s);
    } else if (name == "QRFFLCMD") {
        QrfFLcmdOpen(s);
    } else if (name == "QRFGPCMD") {
        QrfGPcmdOpen(s);
    } else if (name == "QRFQLCMD" || name == "QRFQPCMD") {
        DialogRun(s, Lower(name));
        // Its frame goes whatever it gave back; a box shown in its place pushed none.
        const DisplayFrame* top = DisplayFrameTop(s);
        if (top && top->kind == "dialog" && AsciiUpper(top->name) == name) DisplayFramePop(s);
    }
}

// HELP <command>: the tables of the top frame's context, the first that holds it names the
// document.
void CommandHelp(Session* s, std::string_view verb, std::string_view asTyped) {
    struct Source {
        CommandTableKind kind;
        const char* document;
    };
    const std::string kind = TopKind(s);
    std::vector<Source> sources;
    if (kind == "task")
        sources.push_back({CMDTABLE_EDIT, "PcmdEdit"});
    else if (kind == "filelist")
        sources.push_back({CMDTABLE_FILELIST, "PcmdFlist"});
    sources.push_back({CMDTABLE_GENERAL, "PcmdGen"});
    for (const Source& source : sources) {
        const PrimaryCommandEntry* table = CommandTableGet(s, source.kind);
        if (table && PrimaryCommandFind(table, verb) >= 0) {
            QrfHelpOpen(s, source.document, verb);
            return;
        }
    }
    ShowMsg(s, "HELP5", "Primary command not found:  '%.*s'", static_cast<int>(asTyped.size()),
            asTyped.data());
    // A menu (the Tolmar edition) is shown again under the message.
    if (kind == "menu") {
        DisplayFramePush(s, "dialog", "dummy");
        DisplayFramePop(s);
    }
}

// The document of a dialog on top; empty when it has none (a property sheet without a key).
std::string DialogDocument(Session* s, const std::string& name) {
    const bool tolmar = SessionIsTolmar(s);
    static constexpr std::string_view kSheets[] = {"PROPSHEET", "PSBOOL",   "PSCHOICE",
                                                   "PSNUMBER",  "PSSTRING", "PSLIST"};
    const auto sheetsEnd = std::end(kSheets) - (tolmar ? 0 : 1);
    if (std::find(std::begin(kSheets), sheetsEnd, name) != sheetsEnd) {
        const std::string& key = s->help.propertySheetKey;
        if (key == (tolmar ? "FILEPROF" : "FILEPROFILE")) return "dlg_fileprof.help";
        if (key == "PRINTSTYLE") return "dlg_printstyle.help";
        if (key == (tolmar ? "EDITOPTIONS" : "EDITOR")) return "dlg_editoptions.help";
        return "";
    }
    for (const ContextRow& row : kContextTable)
        if (name == row.dialog) return "dlg_" + Lower(row.topic) + ".help";
    return "dlg_" + Lower(name) + ".help";
}

// The existing document's path, or empty.
std::string ExistingDoc(Session* s, std::string_view name) {
    if (name.empty()) return "";
    std::string path = HelpDocPath(s, name);
    return OsIsFile(path) ? path : "";
}

void NoContextHelp(Session* s, const std::string& name) {
    if (!SessionIsTolmar(s)) {
        ShowMsg(s, "",
                "There is no context specific help for dialog:\n\n%s\n\nFor general help, click on "
                "menu 'Help'.",
                name.c_str());
        // The dialog is not shown again.
        DisplayFramePop(s);
    } else if (VarGet(s, "ZMENUSTYLE") == "ModernH") {
        ShowMsg(s, "HELP10",
                "There is no context specific help for dialog:\n\n%s\n\nFor general help, click on "
                "'Help' in menubar above.",
                name.c_str());
    } else {
        ShowMsg(s, "HELP10", "There is no context specific help for dialog:\n\n%s", name.c_str());
    }
}

// One temporary work file of GETLATESTBUILD; false after its message.
bool WorkFileWrite(Session* s, const std::string& path, const std::string& text) {
    if (OsWriteFileWhole(path, text) == 0) return true;
    ShowMsg(s, "", "Unable to open temporary work file:\n\n%s", path.c_str());
    return false;
}

}  // namespace

std::string HelpDocPath(Session* s, std::string_view name) {
    std::string folder = VarGet(s, "ZPATH.HELP");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string path = OsPathJoin(folder, name);
    if (OsExists(path)) return path;
    std::vector<std::string> names;
    if (OsDirNames(folder, true, &names) == 0) {
        const std::string wanted = Lower(name);
        for (const std::string& entry : names)
            if (Lower(entry) == wanted) return OsPathJoin(folder, entry);
    }
    return path;
}

int HelpOpenDoc(Session* s, std::string_view path, std::string_view commands) {
    const std::vector<std::string> args = InstanceArgs(s, path, commands);
    if (SessionIsTolmar(s)) {
        // The new instance starts with the settings of this one.
        ProfileWrite(s);
        if (InstanceLaunch(s, InstancePlace::Window, args) == 0) return 0;
        ShowMsg(s, "HELP45", "Unable to start new VEK process to browse HELP document.");
        return -1;
    }
    DisplayFramePush(s, "task", "help");
    // The help frame stays until the new window is ready for input.
    int rc = InstanceLaunch(s, InstancePlace::Window, args, true);
    if (rc != 0) {
        std::string line;
        for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
        ShowMsg(s, "HELP75", "Unable to create new process for HELP:\n\n%s", line.c_str());
    }
    DisplayFramePop(s);
    return rc;
}

std::string HelpHeadingCommands(Session* s, std::string_view heading, bool cursor) {
    const std::string label = SessionIsTolmar(s) ? ".help" : ".A";
    std::string commands =
        "FIND EOL " + FindStringOperand(heading) + ";" + label + ";locate " + label + ";up 1;reset";
    if (cursor) commands += ";cursor";
    return commands;
}

int QrfHelpOpen(Session* s, std::string_view document, std::string_view topic) {
    return HelpOpenDoc(s, HelpDocPath(s, std::string(document) + ".help"),
                       HelpHeadingCommands(s, "TOPIC: " + std::string(topic), true));
}

int HelpProfileCheck(Session* s) {
    const bool tolmar = SessionIsTolmar(s);
    FileProfile* profile = FileProfileRead(s, tolmar ? "HELP" : "TXT");
    if (!profile) {
        if (tolmar)
            ShowMsg(s, "HELP55", "Could not access File Profile 'HELP', help request aborted.");
        else
            ShowMsg(s, "HELP85", "Could not access File Profile 'TXT', help request aborted.");
        return -1;
    }
    const int left = FileProfileGetBoundsLeft(profile);
    const int right = FileProfileGetBoundsRight(profile);
    FileProfileFree(profile);
    if (left < 2 && right >= 128) return 0;
    ShowMsg(s, tolmar ? "HELP50" : "HELP80",
            "Current BOUNDS are %d to %d, HELP needs BOUNDS of 1 to 128 (or greater).\n\nPlease "
            "reset BOUNDs then re-invoke HELP.",
            left, right);
    return -1;
}

void HelpContextShow(Session* s) {
    const bool tolmar = SessionIsTolmar(s);
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        if (!tolmar)
            ShowMsg(s, "",
                    "There is no context specific help for idle context.\n\nFor general help, "
                    "click on menu 'Help'.");
        return;
    }
    const DisplayFrame frame = *top;
    if (frame.kind == "filelist") {
        std::string path = ExistingDoc(s, tolmar ? "dlg_filelist.help" : "dlg_flistvek.help");
        if (!path.empty())
            HelpOpenDoc(s, path, "");
        else if (tolmar)
            NoContextHelp(s, "FILELIST");
        return;
    }
    if (frame.kind == "menu" && tolmar) {
        const std::string style = VarGet(s, "ZMENUSTYLE");
        if (style == "Legacy")
            PrimaryCommandRun(s, "menu help");
        else if (style == "ModernV")
            PrimaryCommandRun(s, "menu " + frame.name);
        return;
    }
    if (frame.kind != "dialog") return;
    const std::string name = AsciiUpper(frame.name);
    std::string path = ExistingDoc(s, DialogDocument(s, name));
    if (!path.empty())
        HelpOpenDoc(s, path, "");
    else
        NoContextHelp(s, name);
}

void LatestBuildRequest(Session* s) {
    std::string temp = VarGet(s, "ZPATH.TEMP");
    const std::string first = OsPathJoin(temp, "$VEKTEMP1.txt");
    const std::string request =
        "\n  My name is:\n\n  My current Build is:  " + VarGet(s, "ZVEKBUILD") +
        "\n\n  Please send me a link to the latest Build.\n\n";
    if (WorkFileWrite(s, first, request) && FileOpenInEditor(s, first, 'B') == 0)
        PrimaryCommandRun(s, "SELECT ALL;COPY;CANCEL");

    std::string address = VarGet(s, kSupportAddressVar);
    if (address.empty()) address = kSupportAddressDefault;
    const std::string second = OsPathJoin(temp, "$VEKTEMP2.txt");
    const std::string steps =
        "\n  All the information we need for your update is preset in the clipboard.\n"
        "  Follow the instructions below to get the latest Build:\n\n"
        "  1) Access your internet browser.\n"
        "  2) Send the following email:\n\n"
        "     Set 'To:' field:       " +
        address +
        "\n     Set 'Subject:' field:  Latest VEK Build\n\n"
        "  3) In the body of the email, press CTRL+V to paste in the preset info.\n"
        "  4) In the body of the email, type your name into the 'My name is:' line.\n"
        "  5) Send us the email.\n\n"
        "  In response, we will email you a link to the latest Build.\n\n";
    if (WorkFileWrite(s, second, steps)) FileOpenInEditor(s, second, 'B');
}

void HelpCommand(Session* s, std::string_view operand) {
    const std::string copy(operand.substr(0, kOperandMax));
    const std::string upper = AsciiUpper(copy);
    const std::string_view op = TrimEnd(SkipBlanks(upper));
    if (op.empty()) {
        HelpContextShow(s);
        return;
    }
    if (StartsWith(op, "FLISTFIELDS")) {
        const char* document = SessionIsTolmar(s) ? "DLG_FILELIST.HELP" : "DLG_FLISTVEK.HELP";
        PrimaryCommandRun(s, "BROWSE " + CommandQuote(HelpDocPath(s, document)));
        return;
    }
    if (StartsWith(op, "ABOUT")) {
        AboutShow(s);
        return;
    }
    if (StartsWith(op, "UNINSTALL")) {
        ShowMsg(s, "",
                "To uninstall VEK/%sEdition %s\n\n1) Terminate VEK.\n\n2) Delete the following "
                "directory:\n\n%s",
                VarGet(s, "ZVEKEDITION").c_str(), VarGet(s, "ZVEKVERSION").c_str(),
                s->installFolder.c_str());
        return;
    }
    if (StartsWith(op, "GETLATESTBUILD")) {
        LatestBuildRequest(s);
        return;
    }
    if (HelpProfileCheck(s) != 0) return;
    // DIALOG as a word of its own: HELP DIALOGTEST explains the command DIALOGTEST.
    if (op == "DIALOG" || StartsWith(op, "DIALOG ")) {
        DialogOperand(s, SkipBlanks(op.substr(6)));
        return;
    }
    if (StartsWith(op, "FAQ")) {
        OpenNamed(s, "faq.help");
    } else if (StartsWith(op, "LICENSE")) {
        OpenNamed(s, "license.help");
    } else if (StartsWith(op, "README")) {
        OpenSuffixed(s, "readme_", op.substr(6));
    } else if (StartsWith(op, "CTAGS")) {
        OpenSuffixed(s, "ctags_", op.substr(5));
    } else {
        CommandHelp(s, op, copy);
    }
}

void HelpCommandsInstall(Session* s) {
    s->help.command = HelpCommand;
    HelpDialogsInstall(s);
}
