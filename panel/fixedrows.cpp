/*
 * Lays out the rows of a Panel that surround its body and later changes the texts in them. The
 * adding functions work out columns from p->columns and create named objects through AddObj, which
 * looks up the element's colours. The setters find those objects again by name and do nothing when
 * the row was not added. STATUS is shared by status texts and short messages, and the session's
 * shortMsgShown decides whether a status text may replace what is there. PanelPrintScreen goes the
 * other way, turning the objects of each row back into text for a print file.
 */
#include "panel/fixedrows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "core/edit/stand_ins.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/tempfile.h"

namespace {

struct ElementColors {
    int fg = 0, bg = 0;
};

ElementColors Colors(Panel* p, int element) {
    ElementColors c;
    PanelColorSelectorGet(p->session, element, &c.fg, &c.bg);
    return c;
}

int AddObj(Panel* p, std::string_view name, std::string_view value, std::string_view command,
           int type, int row, int column, int width, int content, int element) {
    ElementColors c = Colors(p, element);
    return DLMAddObj(p, name, value, command, type, row, column, width, content, c.fg, c.bg);
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

bool IsTrue(Session* s, const char* name) {
    return VarGet(s, name) == "TRUE";
}

// The text as the STATUS field shows it: cut to the width, its last three characters "..." when
// it had to be cut.
std::string FitStatus(std::string_view text, int width) {
    if (width <= 0) return "";
    size_t w = static_cast<size_t>(width);
    if (text.size() <= w) return std::string(text);
    // With width 8, "Directory" becomes "Direc...". At 3 or less the dots would take the whole
    // field, so the text is simply cut.
    if (w <= 3) return std::string(text.substr(0, w));
    return std::string(text.substr(0, w - 3)) + "...";
}

// Changes the text and both colours of STATUS together, so that a message colour does not stay
// behind under a status text. It does not look at shortMsgShown; its callers settle that first.
void ShowInStatus(Panel* p, std::string_view text, int element) {
    PanelObject* status = PanelFindObject(p, "STATUS");
    if (!status) return;
    ElementColors c = Colors(p, element);
    status->fg = static_cast<uint8_t>(c.fg);
    status->bg = static_cast<uint8_t>(c.bg);
    PanelObjectSetValue(p, status, FitStatus(text, status->contentWidth));
    status->hOffset = 0;
    PanelInvalidateRow(p, status->row);
}

}  // namespace

void PanelAddMenuBarButtons(Panel* p) {
    if (!p) return;
    const MenuBarMenu* bar = PanelMenuBar(p->session);
    int col = 2;
    if (bar) {
        for (const MenuBarItem& item : bar->items) {
            std::string label = " " + item.name + " ";
            int w = static_cast<int>(label.size());
            char command[32];
            std::snprintf(command, sizeof command, "MENUBARBTN%d", item.id);
            if (AddObj(p, "MENUBTN", label, command, POBJ_BUTTON, 1, col, w, w, PE_DIALOGBUTTON) !=
                0)
                return;
            col += w;
        }
    }
    // The filler runs up to the last column but one. With 80 columns and items named File and
    // Edit, col goes 2, 8, 14 and the filler takes 66 cells, 14 to 79.
    int rest = p->columns - col;
    AddObj(p, "MENUBTN", "", "", POBJ_BUTTON, 1, col, rest, rest, PE_DIALOGBUTTON);
}

void PanelAddCommandRow(Panel* p) {
    if (!p) return;
    Session* s = p->session;
    std::string label = VarGet(s, "ZPCMDLBL");
    if (IsTrue(s, "ZPCMDLBLSUFFIX")) label += " ===>";
    struct Button {
        const char* name;
        const char* value;
        const char* command;
    };
    std::vector<Button> buttons;
    if (IsTrue(s, "ZHISTORYBTN")) buttons.push_back({"PCMDHISTBTN", " <- ", "RPCMD"});
    if (IsTrue(s, "ZENTERBTN")) buttons.push_back({"ENTERBTN", " Enter ", "ENTER"});
    if (IsTrue(s, "ZCLOSEBTN")) buttons.push_back({"CLOSEBTN", " X ", "END"});
    int L = static_cast<int>(label.size());
    int S = 0;
    for (const Button& b : buttons) S += static_cast<int>(std::string_view(b.value).size()) + 1;
    int r = p->commandRow;
    int C = p->columns;
    AddObj(p, "PCMDLABEL", label, "", POBJ_STATIC, r, 2, L, L, PE_DIALOGLABEL);
    // The field takes what the label and buttons leave. With 80 columns, the label "Command ===>"
    // (L = 12) and all three buttons (S = 5 + 8 + 4 = 17), it is 48 wide, columns 15 to 62, and
    // the buttons start at 64, 69 and 77, ending at 79.
    int fieldWidth = C - L - 3 - S;
    AddObj(p, "PCMDINFIELD", "", "", POBJ_INPUT, r, L + 3, fieldWidth, kPanelMaxCols,
           PE_DIALOGINPUT);
    int col = L + 3 + fieldWidth + 1;
    for (const Button& b : buttons) {
        int w = static_cast<int>(std::string_view(b.value).size());
        AddObj(p, b.name, b.value, b.command, POBJ_BUTTON, r, col, w, w, PE_DIALOGBUTTON);
        col += w + 1;
    }
}

void PanelSetCommandLabel(Panel* p, char kind) {
    PanelObject* label = PanelFindObject(p, "PCMDLABEL");
    if (!label) return;
    // Both words are seven characters long, so either one covers the other completely and a "
    // ===>" behind it stays where it is.
    std::string text = kind == 'O' ? " Option" : "Command";
    if (VarGet(p->session, "ZPCMDLBL") == "COMMAND") text = Upper(text);
    // Overwrites in place and never lengthens the value, so a label shorter than seven characters
    // gets only the start of the word.
    size_t n = std::min(text.size(), label->value.size());
    label->value.replace(0, n, text, 0, n);
    PanelInvalidateRow(p, p->commandRow);
}

void PanelSetCommandField(Panel* p, std::string_view text) {
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    if (!field) return;
    PanelObjectSetValue(p, field, text);
    field->hOffset = 0;
    PanelInvalidateRow(p, p->commandRow);
}

std::string PanelGetCommandField(Panel* p) {
    return PanelObjectGetValue(p, PanelFindObject(p, "PCMDINFIELD"));
}

void PanelAddPfLegendRows(Panel* p) {
    if (!p) return;
    // PanelAddPfLegend adds to this count and places its rows by it, so it must start at 0 before
    // the first group.
    p->pfLegendRows = 0;
    Session* s = p->session;
    if (!IsTrue(s, "ZPFSHOW")) return;
    // Each group goes above those already placed, so the legend reads BASE, SHIFT, CTRL, ALT.
    if (IsTrue(s, "ZPFSHOW.ALT")) PanelAddPfLegend(p, 37);
    if (IsTrue(s, "ZPFSHOW.CTRL")) PanelAddPfLegend(p, 25);
    if (IsTrue(s, "ZPFSHOW.SHIFT")) PanelAddPfLegend(p, 13);
    if (IsTrue(s, "ZPFSHOW.BASE")) PanelAddPfLegend(p, 1);
}

void PanelAddPfLegend(Panel* p, int firstPf) {
    if (!p) return;
    Session* s = p->session;
    int C = p->columns;
    std::string style = Upper(VarGet(s, "ZPFSHOW.STYLE"));
    bool labels = style == "LABELS";
    bool mapValues = style == "MAPVALUES";
    // A key needs 8 cells for a label or command, 5 for a name such as F12. If twelve keys and
    // their gutters do not leave that much, the group is split over two rows of six: with 80
    // columns w is 5, enough for names, while labels get two rows with w = 12.
    int threshold = labels || mapValues ? 8 : 5;
    int perRow = 12;
    int w = (C - 13) / 12;
    if (w < threshold) {
        perRow = 6;
        w = (C - 7) / 6;
    }
    int groupRows = 12 / perRow;
    // Groups stack upward from the row above STATUS. With 24 rows, a first group of two rows takes
    // 22 and 23, and the next one takes 20 and 21.
    int firstRow = p->rows - 1 - p->pfLegendRows - (groupRows - 1);
    p->pfLegendRows += groupRows;
    // t is one more than the columns left over by the keys and gutters. With 80 columns and twelve
    // keys of 5, t is 9, which gives margins of 4 on the left and 4 on the right.
    int t = C + 1 - perRow * (w + 1);
    for (int g = 0; g < groupRows; ++g) {
        int row = firstRow + g;
        int col = 1;
        if (t / 2 != 0) {
            AddObj(p, "PFSHOWLEFTMARG", "", "", POBJ_STATIC, row, 1, t / 2, t / 2, PE_DIALOGLABEL);
            col += t / 2;
        }
        for (int k = 0; k < perRow; ++k) {
            int pf = firstPf + g * perRow + k;
            char var[24];
            std::snprintf(var, sizeof var, "ZPF%02d.MAP", pf);
            std::string map = VarGet(s, var);
            char name[8];
            std::snprintf(name, sizeof name, "F%d", pf);
            std::string text;
            if (labels || mapValues) {
                if (labels) std::snprintf(var, sizeof var, "ZPF%02d.LABEL", pf);
                text = labels ? VarGet(s, var) : map;
                if (text.empty()) text.assign(1, '?');
            } else {
                text = name;
            }
            if (w > 0 && text.size() > static_cast<size_t>(w)) text.resize(static_cast<size_t>(w));
            int pad = w > 0 ? (w - static_cast<int>(text.size())) / 2 : 0;
            std::string value(static_cast<size_t>(pad), ' ');
            value += text;
            AddObj(p, name, value, map, POBJ_BUTTON, row, col, w, w, PE_DIALOGBUTTON);
            col += w;
            AddObj(p, "PFSHOWGUTTER", " ", "", POBJ_STATIC, row, col, 1, 1, PE_DIALOGLABEL);
            col += 1;
        }
        int rest = C - col + 1;
        if (rest >= 1)
            AddObj(p, "PFSHOWRIGHTMARG", "", "", POBJ_STATIC, row, col, rest, rest, PE_DIALOGLABEL);
    }
}

void PanelAddStatusRow(Panel* p) {
    if (!p) return;
    p->statusWidth = p->columns - 2;
    bool flat = PanelSessionFieldEffectMargin(p->session) == 0;
    AddObj(p, "STATUS", "", "", flat ? POBJ_STATIC : POBJ_INPUT, p->rows, flat ? 1 : 2,
           p->statusWidth, p->statusWidth, PE_STATUSLINE);
}

void PanelSetStatus(Panel* p, std::string_view text) {
    // A status text that comes while a short message is up is dropped, not kept for later.
    if (!p || p->session->shortMsgShown) return;
    ShowInStatus(p, text, PE_STATUSLINE);
}

void PanelShowShortMsg(Panel* p, std::string_view text) {
    if (!p) return;
    if (text.empty()) {
        p->session->shortMsgShown = false;
        // The weekday, date and time come back here once the status clock is in place.
        ShowInStatus(p, "", PE_STATUSLINE);
        return;
    }
    p->session->shortMsgShown = true;
    ShowInStatus(p, text, PE_MESSAGELINE);
}

std::string PanelRowText(Panel* p, int row) {
    if (!p || row < 1 || row > p->rows) return "";
    // Starts as a full row of blanks, so the gaps between objects print as blanks; where objects
    // overlap, the later one in the list wins.
    std::string text(static_cast<size_t>(p->columns), ' ');
    for (const auto& obj : p->rowObjects[static_cast<size_t>(row)]) {
        if (!obj->hasValue) continue;
        // A drop-down arrow's two blank cells are no text.
        if (obj->type == POBJ_BUTTON && obj->displayWidth == 2 && obj->contentWidth == 2 &&
            obj->value.front() == ' ')
            continue;
        for (int i = 0; i < obj->displayWidth; ++i) {
            int col = obj->column + i;
            size_t at = static_cast<size_t>(obj->hOffset + i);
            if (col > p->columns) break;
            text[static_cast<size_t>(col - 1)] = PanelObjectShownChar(obj.get(), at);
        }
    }
    size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text + "\n";
}

int PanelPrintScreen(Panel* p) {
    if (!p) return -1;
    Session* s = p->session;
    std::string folder = VarGet(s, "ZPATH.TEMP");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string target = folder + "VEKprintscreen.txt";
    std::string text(1, ' ');
    text += MainWindowGetTitle(s);
    text += '\n';
    for (int r = 1; r <= p->rows; ++r) text += PanelRowText(p, r);
    // A fresh name of its own beside the usual one, removed once printed: never a fixed name that
    // another run, or another user's link, could be waiting at.
    std::string path;
    std::FILE* f = folder.empty() ? nullptr : OsTempBesideStream(target, "wb", &path);
    bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may fail to reach the disk only at fclose, so a failed close counts as a
    // failed write.
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
        if (f) std::remove(path.c_str());
        ShowMsg(s, "DLM145", "Unable to open '%s' temporary work file for screen print.",
                target.c_str());
        return -1;
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    std::string title = "CurrentDisplayFrame";
    if (top && top->kind == "menu") title = "Menu '" + top->name + "'";
    if (top && top->kind == "dialog") title = "Dialog '" + top->name + "'";
    EditCallFlatFilePrint(s, path, title);
    // The print call must be done with the file when it returns, as it is removed right after. Its
    // outcome is not looked at: 0 means only that the text was written and handed over.
    std::remove(path.c_str());
    return 0;
}
