#include "platform/ui/fltk/fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/boxglyph.h"
#include "platform/ui/caret.h"
#include "platform/ui/charset.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw.h"
#include "platform/ui/fltk/tool_images.h"
#include "platform/ui/window.h"

namespace {

constexpr int kMenuHeight = 25;

struct FontEntry {
    Fl_Font face = FL_COURIER;
    int size = 13;
    int charset = UI_CHARSET_DEFAULT;
    int ascent = 10, width = 8, height = 16;
    bool evenAscii = false;  // printable ASCII advances exactly `width`: runs of it drawn at once
};

// FLTK's items of a menu with the label texts they point to.
struct FlMenu {
    std::vector<std::unique_ptr<char[]>> labels;
    std::unique_ptr<Fl_Menu_Item[]> items;
};

struct FltkState {
    std::map<UiWindow, Fl_Widget*> widgets;
    std::map<UiFont, FontEntry> fonts;
    int nextFace = FL_FREE_FONT;
    bool posted = false;
    // The origin of the window being painted, in its FLTK window's pixels.
    int originX = 0, originY = 0;
    std::map<UiWindow, FlMenu> menus;  // each menu bar's current table
    // Where each window's caret was last drawn, in its FLTK window's pixels.
    std::map<UiWindow, std::array<int, 4>> carets;
};

bool HasMenu(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info && !info->menu.empty();
}

FltkState& F() {
    static FltkState state;
    return state;
}

// A widget's label; a window's goes to the window manager as its title too (Fl_Widget's
// copy_label is not virtual: through a widget pointer it would change the label alone).
void LabelSet(Fl_Widget* widget, const std::string& text) {
    if (Fl_Window* window = widget->as_window())
        window->copy_label(text.c_str());
    else
        widget->copy_label(text.c_str());
}

void Post(UiMsg m) {
    F().posted = true;
    UiPost(std::move(m));
}

void PostCode(UiWindow window, int code, int id = 0, int x = 0, int y = 0) {
    UiMsg m;
    m.window = window;
    m.code = code;
    m.id = id;
    m.x = x;
    m.y = y;
    m.key.mods = (Fl::event_state(FL_SHIFT) ? UIM_SHIFT : 0) |
                 (Fl::event_state(FL_CTRL) ? UIM_CTRL : 0) |
                 (Fl::event_state(FL_ALT) ? UIM_ALT : 0);
    Post(std::move(m));
}

// A message handled at once, inside FLTK's event: what its procedure queues (a key's command id
// posted to the data window) must wake the wait for input as posted input does.
int SendNow(const UiMsg& m) {
    const int rc = UiSend(m);
    F().posted = true;
    return rc;
}

// A control's notification, posted to its parent so that a modal loop waiting for input wakes.
void Notify(UiWindow control, int code) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    if (info) PostCode(info->parent, UI_COMMAND, info->id, code);
}

// The toolbar picture named name, made once; null for a name the image set does not hold.
Fl_Pixmap* ToolPicture(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Fl_Pixmap>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second.get();
    const char* const* xpm = FltkToolImage(name);
    if (!xpm) return nullptr;
    return (made[name] = std::make_unique<Fl_Pixmap>(xpm)).get();
}

Fl_Color ColorOf(int index) {
    uint32_t rgb = UiPaletteColor(index & 15);
    return fl_rgb_color(static_cast<uchar>(rgb >> 16), static_cast<uchar>(rgb >> 8),
                        static_cast<uchar>(rgb));
}

// The key's identity as the editor knows it; UIK_NONE for a key that only types.
UiKey KeyOf(int k) {
    UiKey key;
    key.mods = (Fl::event_state(FL_SHIFT) ? UIM_SHIFT : 0) |
               (Fl::event_state(FL_CTRL) ? UIM_CTRL : 0) | (Fl::event_state(FL_ALT) ? UIM_ALT : 0);
    switch (k) {
        case FL_Enter:
            key.code = UIK_ENTER;
            break;
        case FL_KP_Enter:
            key.code = UIK_ENTER, key.keypad = true;
            break;
        case FL_Tab:
            key.code = UIK_TAB;
            break;
        case FL_BackSpace:
            key.code = UIK_BACKSPACE;
            break;
        case FL_Delete:
            key.code = UIK_DELETE;
            break;
        case FL_Insert:
            key.code = UIK_INSERT;
            break;
        case FL_Escape:
            key.code = UIK_ESCAPE;
            break;
        case FL_Home:
            key.code = UIK_HOME;
            break;
        case FL_End:
            key.code = UIK_END;
            break;
        case FL_Page_Up:
            key.code = UIK_PAGEUP;
            break;
        case FL_Page_Down:
            key.code = UIK_PAGEDOWN;
            break;
        case FL_Up:
            key.code = UIK_UP;
            break;
        case FL_Down:
            key.code = UIK_DOWN;
            break;
        case FL_Left:
            key.code = UIK_LEFT;
            break;
        case FL_Right:
            key.code = UIK_RIGHT;
            break;
        case FL_Control_L:
            key.code = UIK_CONTROL;
            break;
        case FL_Control_R:
            key.code = UIK_CONTROL, key.right = true;
            break;
        case FL_Shift_L:
            key.code = UIK_SHIFTKEY;
            break;
        case FL_Shift_R:
            key.code = UIK_SHIFTKEY, key.right = true;
            break;
        case FL_Alt_L:
            key.code = UIK_ALTKEY;
            break;
        case FL_Alt_R:
            key.code = UIK_ALTKEY, key.right = true;
            break;
        default:
            if (k >= FL_F + 1 && k <= FL_F + 12) {
                key.code = UIK_F1 + (k - FL_F - 1);
            } else if (k > 0 && k < 0x7F && (key.mods & (UIM_CTRL | UIM_ALT))) {
                key.code = UIK_CHAR;
                key.ch = static_cast<unsigned char>(k);
            }
    }
    return key;
}

// Events of a window the program paints: keys, mouse, wheel, dropped files.
int HandleEvent(Fl_Widget* widget, UiWindow window, int e) {
    int ox = 0, oy = 0;
    UiWindowOrigin(window, &ox, &oy);
    int top = UiWindowTopLevel(window) && HasMenu(window) ? kMenuHeight : 0;
    int x = Fl::event_x() - (UiWindowTopLevel(window) ? 0 : widget->x()), y = Fl::event_y() - top;
    if (!UiWindowTopLevel(window)) y = Fl::event_y() - widget->y();
    (void)ox;
    (void)oy;
    switch (e) {
        case FL_FOCUS:
        case FL_UNFOCUS:
        case FL_ENTER:
        case FL_LEAVE:
            return 1;
        case FL_KEYDOWN:
        case FL_KEYUP: {
            UiWindow to = UiGetFocus() ? UiGetFocus() : window;
            // The program gave the keys to a field FLTK does not have focused (a focus given
            // before the window was mapped does not hold): the field takes them from now on.
            if (auto it = F().widgets.find(to); to != window && it != F().widgets.end()) {
                auto* field = dynamic_cast<Fl_Input*>(it->second);
                if (field && field != widget && field->visible_r()) {
                    Fl::focus(field);
                    return field->handle(e);
                }
            }
            UiKey key = KeyOf(Fl::event_key());
            if (key.code != UIK_NONE) {
                UiMsg m;
                m.window = to;
                m.code = e == FL_KEYDOWN ? UI_KEY : UI_KEYUP;
                m.key = key;
                Post(std::move(m));
            }
            // Ctrl and a letter also types its control byte (Ctrl+C is 3), which the CTRL key
            // maps take, as the command fields do.
            if (e == FL_KEYDOWN && key.code == UIK_CHAR && (key.mods & UIM_CTRL) &&
                !(key.mods & UIM_ALT) && std::isalpha(key.ch)) {
                UiMsg m;
                m.window = to;
                m.code = UI_CHAR;
                m.key.ch = static_cast<unsigned char>(std::toupper(key.ch) - 'A' + 1);
                Post(std::move(m));
            }
            if (e == FL_KEYDOWN && key.code != UIK_CHAR && Fl::event_length() > 0 &&
                !Fl::event_state(FL_CTRL | FL_ALT) && key.code == UIK_NONE) {
                const char* text = Fl::event_text();
                int len = Fl::event_length();
                for (int i = 0; i < len;) {
                    int n = 0;
                    unsigned cp = fl_utf8decode(text + i, text + len, &n);
                    i += n > 0 ? n : 1;
                    int b = UiByteFromCodePoint(UI_CHARSET_DEFAULT, cp);
                    if (b < 0) continue;
                    UiMsg m;
                    m.window = to;
                    m.code = UI_CHAR;
                    m.key.ch = static_cast<unsigned char>(b);
                    Post(std::move(m));
                }
            }
            return 1;
        }
        case FL_PUSH:
            if (Fl::focus() != widget) Fl::focus(widget);
            if (Fl::event_button() == FL_RIGHT_MOUSE)
                PostCode(window, UI_RBUTTONDOWN, 0, x, y);
            else
                PostCode(window, Fl::event_clicks() ? UI_LBUTTONDBL : UI_LBUTTONDOWN, 0, x, y);
            return 1;
        case FL_RELEASE:
            // FLTK holds a pointer motion back until its queue is empty, so the last drag may
            // come after the release: the place of the release arrives as a move first, as the
            // window system's own drags end.
            if (Fl::event_button() == FL_LEFT_MOUSE) PostCode(window, UI_MOUSEMOVE, 0, x, y);
            PostCode(window, UI_LBUTTONUP, 0, x, y);
            return 1;
        case FL_MOVE:
        case FL_DRAG:
            PostCode(window, UI_MOUSEMOVE, 0, x, y);
            return 1;
        case FL_MOUSEWHEEL:
            PostCode(window, UI_WHEEL, -Fl::event_dy() * 120, x, y);
            return 1;
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE:
            return UiWindowInfoGet(window) && UiWindowInfoGet(window)->acceptsFiles;
        case FL_PASTE: {
            // Dropped files come as lines of file URIs.
            UiMsg m;
            m.window = window;
            m.code = UI_DROPFILES;
            m.x = x;
            m.y = y;
            std::string text(Fl::event_text(), static_cast<size_t>(Fl::event_length()));
            size_t at = 0;
            while (at < text.size()) {
                size_t end = text.find_first_of("\r\n", at);
                if (end == std::string::npos) end = text.size();
                std::string line = text.substr(at, end - at);
                at = end + 1;
                if (line.rfind("file://", 0) == 0) line = line.substr(7);
                if (!line.empty()) m.paths.push_back(line);
            }
            if (!m.paths.empty()) Post(std::move(m));
            return 1;
        }
    }
    return 0;
}

void PaintWindow(UiWindow window, int ox, int oy, int w, int h) {
    FltkState& f = F();
    f.originX = ox;
    f.originY = oy;
    fl_push_clip(ox, oy, w, h);
    UiMsg m;
    m.window = window;
    m.code = UI_PAINT;
    // Only the damaged part, when FLTK draws a region.
    int cx = ox, cy = oy, cw = w, ch = h;
    fl_clip_box(ox, oy, w, h, cx, cy, cw, ch);
    m.x = cx - ox;
    m.y = cy - oy;
    m.w = cw;
    m.h = ch;
    if (cw > 0 && ch > 0) UiSend(m);
    int x = 0, y = 0;
    if (UiCaretGet(window, &x, &y)) {
        int width = 2, height = 16;
        UiCaretGetSize(window, &width, &height);
        fl_color(FL_BLACK);
        fl_rectf(ox + x, oy + y, width, height);
        F().carets[window] = {ox + x, oy + y, width, height};
    } else {
        F().carets.erase(window);
    }
    fl_pop_clip();
}

bool WindowManagerRunning();
bool StateMaximized(Fl_Window* w);

// A one-line field whose procedure sees its keys first (the command fields): what the
// procedure handles (0) the input never gets; Ctrl and a letter also come as its byte.
class FieldInput : public Fl_Input {
   public:
    FieldInput(UiWindow window, int x, int y, int w, int h)
        : Fl_Input(x, y, w, h), window_(window) {}
    int handle(int e) override {
        if ((e == FL_KEYDOWN || e == FL_KEYUP) && Fl::focus() == this) {
            const UiKey key = KeyOf(Fl::event_key());
            if (key.code != UIK_NONE) {
                UiMsg m;
                m.window = window_;
                m.code = e == FL_KEYDOWN ? UI_KEY : UI_KEYUP;
                m.key = key;
                if (SendNow(m) == 0) return 1;
                if (e == FL_KEYDOWN && key.code == UIK_CHAR && (key.mods & UIM_CTRL) &&
                    std::isalpha(key.ch)) {
                    UiMsg c;
                    c.window = window_;
                    c.code = UI_CHAR;
                    c.key.ch = static_cast<unsigned char>(std::toupper(key.ch) - 'A' + 1);
                    if (SendNow(c) == 0) return 1;
                }
            }
        }
        return Fl_Input::handle(e);
    }

   private:
    UiWindow window_;
};

class TopWindow : public Fl_Double_Window {
   public:
    TopWindow(UiWindow window, int x, int y, int w, int h)
        : Fl_Double_Window(x, y, w, h), window_(window) {}
    int handle(int e) override {
        int r = Fl_Double_Window::handle(e);
        if (e == FL_PUSH && r) return r;  // a child control took it
        if ((e == FL_KEYDOWN || e == FL_KEYUP) && Fl::focus() != this && Fl::focus() &&
            Fl::focus()->window() == this && r)
            return r;
        return HandleEvent(this, window_, e) || r;
    }
    void draw() override {
        // A child that changed alone (a field's typing) draws itself: painting the window
        // under it first would cover what the child leaves as it was.
        int top = !HasMenu(window_) ? 0 : kMenuHeight;
        if (damage() & ~FL_DAMAGE_CHILD) PaintWindow(window_, 0, top, w(), h() - top);
        draw_children();
    }
    void resize(int x, int y, int w, int h) override {
        bool moved = x != this->x() || y != this->y(), sized = w != this->w() || h != this->h();
        Fl_Double_Window::resize(x, y, w, h);
        int top = !HasMenu(window_) ? 0 : kMenuHeight;
        if (menu) menu->resize(0, 0, w, kMenuHeight);
        UiWindowNoteRect(window_, {x, y + top, w, h - top});
        // The window manager maximized or restored it (the title bar's button, a double click).
        if (!ownResize && shown() && WindowManagerRunning())
            UiWindowNoteMaximized(window_, StateMaximized(this));
        if (moved) PostCode(window_, UI_MOVE, 0, x, y + top);
        if (sized) PostCode(window_, UI_RESIZE, 0, w, h - top);
    }
    Fl_Menu_Bar* menu = nullptr;
    bool maximizeWhenShown = false;
    // The place before this program maximized it itself (no window manager to do it).
    int normalX = 0, normalY = 0, normalW = 0, normalH = 0;
    bool maximizedHere = false;
    bool ownResize = false;  // the program is moving or sizing it, not the window manager

   private:
    UiWindow window_;
};

// Whether a window manager that keeps the EWMH states runs on the display.
bool WindowManagerRunning() {
    Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), check, 0, 1, False,
                                XA_WINDOW, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return rc == Success && count > 0;
}

// Whether the window manager shows w maximized both ways.
bool StateMaximized(Fl_Window* w) {
    Atom state = XInternAtom(fl_display, "_NET_WM_STATE", False);
    Atom vert = XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom horz = XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool v = false, h = false;
    if (XGetWindowProperty(fl_display, fl_xid(w), state, 0, 32, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            v = v || atoms[i] == vert;
            h = h || atoms[i] == horz;
        }
    }
    if (data) XFree(data);
    return v && h;
}

// The width the menu bar needs to show every title: the smallest window keeps them all.
int MenuBarWidth(TopWindow* w) {
    if (!w->menu || !w->menu->menu()) return 0;
    int width = 0;
    for (const Fl_Menu_Item* item = w->menu->menu(); item && item->label(); item = item->next()) {
        int h = 0;
        width += item->measure(&h, w->menu) + 16;
    }
    return width + 4;
}

// Maximizes or restores a shown top-level window: through the window manager where one runs,
// else by filling the work area (and going back to the place it had).
void ApplyMaximized(TopWindow* w, bool on) {
    if (!w->shown()) {
        w->maximizeWhenShown = on;
        return;
    }
    w->maximizeWhenShown = false;
    if (WindowManagerRunning()) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = fl_xid(w);
        e.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = on ? 1 : 0;  // add, remove
        e.xclient.data.l[1] =
            static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        e.xclient.data.l[2] =
            static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        e.xclient.data.l[3] = 1;  // a normal program's request
        XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(fl_display);
        return;
    }
    if (on && !w->maximizedHere) {
        w->normalX = w->x(), w->normalY = w->y(), w->normalW = w->w(), w->normalH = w->h();
        int x, y, width, height;
        Fl::screen_work_area(x, y, width, height);
        w->maximizedHere = true;
        w->ownResize = true;
        w->resize(x, y, width, height);
        w->ownResize = false;
    } else if (!on && w->maximizedHere) {
        w->maximizedHere = false;
        w->ownResize = true;
        w->resize(w->normalX, w->normalY, w->normalW, w->normalH);
        w->ownResize = false;
    }
}

class Pane : public Fl_Group {
   public:
    Pane(UiWindow window, int x, int y, int w, int h) : Fl_Group(x, y, w, h), window_(window) {
        resizable(nullptr);
    }
    int handle(int e) override {
        int r = Fl_Group::handle(e);
        if (r && (e == FL_PUSH || e == FL_KEYDOWN)) return r;
        return HandleEvent(this, window_, e) || r;
    }
    void draw() override {
        if (damage() & ~FL_DAMAGE_CHILD) PaintWindow(window_, x(), y(), w(), h());
        draw_children();
    }

   private:
    UiWindow window_;
};

// A text label that may also hold controls (the command bar holds its label, field and buttons):
// a group with the label drawn inside at the left, a thin frame with the border style.
class StaticPane : public Fl_Group {
   public:
    StaticPane(int x, int y, int w, int h, bool border) : Fl_Group(x, y, w, h) {
        end();
        resizable(nullptr);
        box(border ? FL_BORDER_BOX : FL_NO_BOX);
        align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }
};

// The toolbar: a row of picture buttons with tool tips, square to the row's height, gaps between
// groups; placed again whenever the row is moved or sized (it is made before it has a size).
class ToolRow : public Fl_Group {
   public:
    ToolRow(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
        end();
        resizable(nullptr);
        box(FL_THIN_UP_BOX);
    }
    void resize(int x, int y, int w, int h) override {
        Fl_Widget::resize(x, y, w, h);
        Place();
    }
    // The buttons of the table, each sending its id to the toolbar's parent.
    void Fill(UiWindow window, const std::vector<UiToolButton>& tools);

   private:
    void Place() {
        const int side = std::max(h() - 4, 0);
        int at = 2;
        for (int i = 0; i < children(); ++i) {
            at += gaps_[static_cast<size_t>(i)];
            child(i)->resize(x() + at, y() + 2, side, side);
            at += side + 2;
        }
        redraw();
    }
    std::vector<int> gaps_;  // the room left before each button
};

// A scroll bar as the window system has it: an arrow steps a line, the trough beside the thumb
// a page (both repeat while the button is held), the thumb dragged tracks; each step goes to the
// parent as UI_SCROLL. The wheel over the bar turns the parent's wheel, never the thumb.
class StepScrollbar : public Fl_Scrollbar {
   public:
    StepScrollbar(UiWindow window, int x, int y, int w, int h)
        : Fl_Scrollbar(x, y, w, h), window_(window) {
        clear_visible_focus();
    }
    ~StepScrollbar() override { Fl::remove_timeout(Repeat, this); }
    int handle(int e) override {
        switch (e) {
            case FL_MOUSEWHEEL: {
                // FLTK offers the wheel to every scroll bar of the window when the widget
                // under the pointer took it: only the one under the pointer turns it.
                if (!Fl::event_inside(this)) return 0;
                const UiWindowInfo* info = UiWindowInfoGet(window_);
                if (info && Fl::event_dy() != 0)
                    PostCode(info->parent, UI_WHEEL, -Fl::event_dy() * 120);
                return 1;
            }
            case FL_PUSH: {
                const int area = Area();
                if (area == UI_SCROLL_THUMBTRACK) {
                    dragging_ = true;
                    return Fl_Scrollbar::handle(e);
                }
                step_ = area;
                Step();
                Fl::add_timeout(0.4, Repeat, this);
                return 1;
            }
            case FL_DRAG:
                return dragging_ ? Fl_Scrollbar::handle(e) : 1;
            case FL_RELEASE:
                Fl::remove_timeout(Repeat, this);
                step_ = -1;
                if (!dragging_) return 1;
                dragging_ = false;
                return Fl_Scrollbar::handle(e);
            case FL_KEYBOARD:
            case FL_SHORTCUT:
            case FL_FOCUS:
                return 0;
        }
        return Fl_Scrollbar::handle(e);
    }

   private:
    // What the pointer is over: an arrow, the trough before or after the thumb, or the thumb,
    // measured as the slider draws them.
    int Area() const {
        const bool across = horizontal();
        const int pos = across ? Fl::event_x() - x() : Fl::event_y() - y();
        const int length = across ? w() : h(), thick = across ? h() : w();
        const int arrow = length >= 3 * thick ? thick : 0;
        if (pos < arrow) return UI_SCROLL_LINEUP;
        if (pos >= length - arrow) return UI_SCROLL_LINEDOWN;
        const int track = length - 2 * arrow;
        double share =
            maximum() == minimum() ? 0.5 : (value() - minimum()) / (maximum() - minimum());
        share = std::clamp(share, 0.0, 1.0);
        const int size = std::max(static_cast<int>(slider_size() * track + 0.5), thick / 2 + 1);
        const int start = arrow + static_cast<int>(share * (track - size) + 0.5);
        if (pos < start) return UI_SCROLL_PAGEUP;
        if (pos >= start + size) return UI_SCROLL_PAGEDOWN;
        return UI_SCROLL_THUMBTRACK;
    }
    void Step() {
        const UiWindowInfo* info = UiWindowInfoGet(window_);
        if (!info || step_ < 0) return;
        UiMsg m;
        m.window = info->parent;
        m.code = UI_SCROLL;
        m.id = step_;
        m.x = static_cast<int>(value());
        m.y = info->id;
        Post(std::move(m));
    }
    static void Repeat(void* data) {
        auto* bar = static_cast<StepScrollbar*>(data);
        if (bar->step_ < 0) return;
        bar->Step();
        Fl::repeat_timeout(0.05, Repeat, data);
    }
    UiWindow window_;
    int step_ = -1;
    bool dragging_ = false;
};

Fl_Group* GroupOf(UiWindow window) {
    auto it = F().widgets.find(window);
    return it == F().widgets.end() ? nullptr : it->second->as_group();
}

// The widget's place in its FLTK window's pixels.
void AbsRect(UiWindow window, int* x, int* y, int* w, int* h) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    UiWindowOrigin(window, x, y);
    UiWindow top = window;
    while (!UiWindowTopLevel(top)) top = UiWindowParent(top);
    if (HasMenu(top)) *y += kMenuHeight;
    *w = info->rect.w;
    *h = info->rect.h;
}

void ControlCallback(Fl_Widget* widget, void* data) {
    UiWindow window = static_cast<UiWindow>(reinterpret_cast<intptr_t>(data));
    const UiWindowInfo* info = UiWindowInfoGet(window);
    if (!info) return;
    switch (info->kind) {
        case UI_KIND_FIELD: {
            auto* input = static_cast<Fl_Input*>(widget);
            std::string text = input->value();
            if (info->style & (UI_STYLE_UPPERCASE | UI_STYLE_LOWERCASE)) {
                for (char& c : text)
                    c = static_cast<char>((info->style & UI_STYLE_UPPERCASE) ? std::toupper(c)
                                                                             : std::tolower(c));
                if (text != input->value()) input->value(text.c_str());
            }
            UiWindowNoteText(window, text);
            Notify(window, UI_NOTIFY_CHANGE);
            return;
        }
        case UI_KIND_CHECKBOX:
            UiWindowNoteValue(window, static_cast<Fl_Check_Button*>(widget)->value());
            Notify(window, UI_NOTIFY_CLICKED);
            return;
        case UI_KIND_SCROLLBAR: {
            int v = static_cast<Fl_Scrollbar*>(widget)->value();
            UiWindowNoteValue(window, v);
            UiMsg m;
            m.window = info->parent;
            m.code = UI_SCROLL;
            m.id = UI_SCROLL_THUMBTRACK;
            m.x = v;
            m.y = info->id;
            Post(std::move(m));
            return;
        }
        case UI_KIND_LIST: {
            auto* b = static_cast<Fl_Browser*>(widget);
            std::vector<bool> sel(static_cast<size_t>(b->size()));
            for (int i = 1; i <= b->size(); ++i) sel[static_cast<size_t>(i - 1)] = b->selected(i);
            UiWindowNoteSelected(window, sel);
            Notify(window, Fl::event_clicks() ? UI_NOTIFY_DBLCLK : UI_NOTIFY_SELCHANGE);
            return;
        }
        case UI_KIND_CHOICE: {
            int v = static_cast<Fl_Choice*>(widget)->value();
            std::vector<bool> sel(info->items.size(), false);
            if (v >= 0 && v < static_cast<int>(sel.size())) {
                sel[static_cast<size_t>(v)] = true;
                UiWindowNoteText(window, info->items[static_cast<size_t>(v)]);
            }
            UiWindowNoteSelected(window, sel);
            Notify(window, UI_NOTIFY_SELCHANGE);
            return;
        }
        default:
            Notify(window, UI_NOTIFY_CLICKED);
    }
}

void ToolCallback(Fl_Widget* widget, void* data) {
    UiWindow window = static_cast<UiWindow>(reinterpret_cast<intptr_t>(data));
    PostCode(UiWindowParent(window), UI_COMMAND, static_cast<int>(widget->argument()),
             UI_NOTIFY_CLICKED);
}

void ToolRow::Fill(UiWindow window, const std::vector<UiToolButton>& tools) {
    clear();
    gaps_.clear();
    int gap = 0;
    for (const UiToolButton& t : tools) {
        if (t.id == 0) {
            gap += 8;
            continue;
        }
        Fl_Group::current(nullptr);
        auto* b = new Fl_Button(0, 0, 0, 0);
        if (Fl_Pixmap* picture = ToolPicture(t.image))
            b->image(picture);
        else
            b->copy_label(t.image.substr(0, 2).c_str());
        b->copy_tooltip(t.tooltip.c_str());
        b->clear_visible_focus();
        b->callback(ToolCallback, reinterpret_cast<void*>(static_cast<intptr_t>(window)));
        b->argument(t.id);
        add(b);
        gaps_.push_back(gap);
        gap = 0;
    }
    Place();
}

void MenuCallback(Fl_Widget* widget, void* data) {
    auto* bar = static_cast<Fl_Menu_Bar*>(widget);
    const Fl_Menu_Item* item = bar->mvalue();
    if (item)
        PostCode(static_cast<UiWindow>(reinterpret_cast<intptr_t>(data)), UI_COMMAND,
                 static_cast<int>(item->argument()), UI_NOTIFY_CLICKED);
}

// FLTK's menu items from a table; '&' marks become FLTK's '&' too.
void AddItems(const std::vector<UiMenuItem>& items, std::vector<Fl_Menu_Item>* out,
              std::vector<std::unique_ptr<char[]>>* labels) {
    for (const UiMenuItem& item : items) {
        if (item.id == 0 && item.text.empty() && item.children.empty()) {
            if (!out->empty()) out->back().flags |= FL_MENU_DIVIDER;
            continue;
        }
        Fl_Menu_Item m{};
        auto& label = labels->emplace_back(new char[item.text.size() + 1]);
        std::memcpy(label.get(), item.text.c_str(), item.text.size() + 1);
        m.text = label.get();
        m.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(item.id));
        m.flags = (item.enabled ? 0 : FL_MENU_INACTIVE) | (item.checked ? FL_MENU_VALUE : 0);
        if (!item.children.empty()) {
            m.flags |= FL_SUBMENU;
            out->push_back(m);
            AddItems(item.children, out, labels);
            out->push_back(Fl_Menu_Item{});
        } else {
            out->push_back(m);
        }
    }
}

FlMenu MenuTable(const std::vector<UiMenuItem>& items) {
    FlMenu menu;
    std::vector<Fl_Menu_Item> list;
    AddItems(items, &list, &menu.labels);
    list.push_back(Fl_Menu_Item{});
    menu.items = std::make_unique<Fl_Menu_Item[]>(list.size());
    for (size_t i = 0; i < list.size(); ++i) menu.items[i] = list[i];
    return menu;
}

void ControlState(UiWindow window, Fl_Widget* widget, const UiWindowInfo& info) {
    if (info.enabled)
        widget->activate();
    else
        widget->deactivate();
    switch (info.kind) {
        case UI_KIND_LIST: {
            auto* b = static_cast<Fl_Browser*>(widget);
            b->clear();
            for (size_t i = 0; i < info.items.size(); ++i) {
                b->add(info.items[i].c_str());
                if (info.selected[i]) b->select(static_cast<int>(i) + 1);
            }
            if (!info.items.empty()) b->topline(info.topRow + 1);
            break;
        }
        case UI_KIND_CHOICE: {
            auto* c = static_cast<Fl_Choice*>(widget);
            c->clear();
            for (const std::string& item : info.items) c->add(item.c_str());
            int cur = UiListCurrent(window);
            if (cur >= 0) c->value(cur);
            break;
        }
        case UI_KIND_SCROLLBAR:
            static_cast<Fl_Scrollbar*>(widget)->value(info.value, 10, 0, 110);
            break;
        case UI_KIND_CHECKBOX:
            static_cast<Fl_Check_Button*>(widget)->value(info.value);
            break;
        case UI_KIND_BUTTON:  // a value marks the button held down (the current task's)
            static_cast<Fl_Button*>(widget)->value(info.value != 0);
            break;
        case UI_KIND_TOOLBAR:
            static_cast<ToolRow*>(widget)->Fill(window, info.tools);
            break;
    }
}

Fl_Widget* MakeWidget(UiWindow window, const UiWindowInfo& info) {
    int x = 0, y = 0, w = 0, h = 0;
    if (UiWindowTopLevel(window)) {
        auto* t = new TopWindow(window, info.rect.x, info.rect.y, info.rect.w, info.rect.h);
        t->end();
        // A corner box as the resizable: children keep their places when the window is sized.
        auto* corner = new Fl_Box(info.rect.w - 1, info.rect.h - 1, 1, 1);
        t->add(corner);
        t->resizable(corner);
        t->copy_label(info.text.c_str());
        t->callback(
            [](Fl_Widget*, void* data) {
                PostCode(static_cast<UiWindow>(reinterpret_cast<intptr_t>(data)), UI_CLOSE);
            },
            reinterpret_cast<void*>(static_cast<intptr_t>(window)));
        if (info.kind == UI_KIND_DIALOG) t->set_modal();
        return t;
    }
    AbsRect(window, &x, &y, &w, &h);
    Fl_Group::current(nullptr);
    Fl_Widget* widget = nullptr;
    switch (info.kind) {
        case UI_KIND_BUTTON:
            widget = (info.style & UI_STYLE_DEFAULT) ? new Fl_Return_Button(x, y, w, h)
                                                     : new Fl_Button(x, y, w, h);
            break;
        case UI_KIND_CHECKBOX:
            widget = new Fl_Check_Button(x, y, w, h);
            break;
        case UI_KIND_FIELD: {
            auto* input = (info.style & UI_STYLE_PASSWORD)
                              ? static_cast<Fl_Input*>(new Fl_Secret_Input(x, y, w, h))
                              : new FieldInput(window, x, y, w, h);
            input->value(info.text.c_str());
            input->when(FL_WHEN_CHANGED);
            if (info.style & UI_STYLE_READONLY) input->readonly(1);
            widget = input;
            break;
        }
        case UI_KIND_STATIC:
            widget = new StaticPane(x, y, w, h, info.style & UI_STYLE_BORDER);
            break;
        case UI_KIND_CHOICE:
            widget = new Fl_Choice(x, y, w, h);
            break;
        case UI_KIND_LIST:
            widget = (info.style & UI_STYLE_EXTENDED)
                         ? static_cast<Fl_Browser*>(new Fl_Multi_Browser(x, y, w, h))
                         : new Fl_Hold_Browser(x, y, w, h);
            break;
        case UI_KIND_SCROLLBAR: {
            auto* bar = new StepScrollbar(window, x, y, w, h);
            bar->type((info.style & UI_STYLE_VERTICAL) ? FL_VERTICAL : FL_HORIZONTAL);
            widget = bar;
            break;
        }
        case UI_KIND_TOOLBAR:
            widget = new ToolRow(x, y, w, h);
            break;
        default: {
            auto* pane = new Pane(window, x, y, w, h);
            pane->end();
            widget = pane;
        }
    }
    if (info.kind != UI_KIND_FIELD && info.kind != UI_KIND_WINDOW && info.kind != UI_KIND_TOOLBAR)
        widget->copy_label(info.text.c_str());
    if (info.kind != UI_KIND_WINDOW && info.kind != UI_KIND_TOOLBAR)
        widget->callback(ControlCallback, reinterpret_cast<void*>(static_cast<intptr_t>(window)));
    if (Fl_Group* parent = GroupOf(info.parent)) parent->add(widget);
    ControlState(window, widget, info);
    if (!info.visible) widget->hide();
    return widget;
}

void Sync(UiWindow window, int what) {
    FltkState& f = F();
    const UiWindowInfo* info = UiWindowInfoGet(window);
    if (what == UI_SYNC_CREATE) {
        f.widgets[window] = MakeWidget(window, *info);
        return;
    }
    auto it = f.widgets.find(window);
    if (it == f.widgets.end()) return;
    Fl_Widget* widget = it->second;
    switch (what) {
        case UI_SYNC_DESTROY:
            f.widgets.erase(it);
            f.menus.erase(window);
            if (widget->parent()) widget->parent()->remove(widget);
            widget->hide();
            Fl::delete_widget(widget);
            return;
        case UI_SYNC_RECT: {
            if (UiWindowTopLevel(window)) {
                int top = !HasMenu(window) ? 0 : kMenuHeight;
                auto* t = static_cast<TopWindow*>(widget);
                t->ownResize = true;
                t->resize(info->rect.x, info->rect.y - top, info->rect.w, info->rect.h + top);
                t->ownResize = false;
                return;
            }
            int x, y, w, h;
            AbsRect(window, &x, &y, &w, &h);
            widget->resize(x, y, w, h);
            if (widget->window()) widget->window()->redraw();
            return;
        }
        case UI_SYNC_SHOW:
            if (info->visible) {
                widget->show();
                auto* top = UiWindowTopLevel(window) ? static_cast<TopWindow*>(widget) : nullptr;
                if (top && top->maximizeWhenShown) ApplyMaximized(top, true);
            } else {
                widget->hide();
            }
            return;
        case UI_SYNC_TEXT:
            if (info->kind == UI_KIND_FIELD)
                static_cast<Fl_Input*>(widget)->value(info->text.c_str());
            else
                LabelSet(widget, info->text);
            return;
        case UI_SYNC_STATE:
            if (!UiWindowTopLevel(window)) ControlState(window, widget, *info);
            return;
        case UI_SYNC_MENU: {
            auto* t = static_cast<TopWindow*>(widget);
            bool had = t->menu != nullptr;
            if (!t->menu) {
                Fl_Group::current(nullptr);
                t->menu = new Fl_Menu_Bar(0, 0, t->w(), kMenuHeight);
                t->menu->callback(MenuCallback,
                                  reinterpret_cast<void*>(static_cast<intptr_t>(window)));
                t->add(t->menu);
            }
            // The new table in place first, then the old one goes.
            FlMenu table = MenuTable(info->menu);
            t->menu->menu(table.items.get());
            f.menus[window] = std::move(table);
            if (!had) t->size(t->w(), t->h() + kMenuHeight);
            return;
        }
        case UI_SYNC_FOCUS:
            if (!UiWindowTopLevel(window)) Fl::focus(widget);
            return;
        case UI_SYNC_PLACEMENT:
            if (auto* w = widget->as_window()) {
                int top = !HasMenu(window) ? 0 : kMenuHeight;
                const int menuWidth =
                    UiWindowTopLevel(window) ? MenuBarWidth(static_cast<TopWindow*>(w)) : 0;
                w->size_range(std::max(info->minWidth, menuWidth), info->minHeight + top);
                if (UiWindowTopLevel(window))
                    ApplyMaximized(static_cast<TopWindow*>(w), info->maximized);
            }
            return;
        case UI_SYNC_CARET: {
            // Where the caret was and where it is.
            auto was = F().carets.find(window);
            if (was == F().carets.end() || widget->as_window()) {
                widget->redraw();
                return;
            }
            int ax = 0, ay = 0, aw = 0, ah = 0;
            AbsRect(window, &ax, &ay, &aw, &ah);
            const std::array<int, 4> old = was->second;
            widget->damage(FL_DAMAGE_ALL, old[0], old[1], old[2], old[3]);
            int x = 0, y = 0, width = 2, height = 16;
            UiCaretGetSize(window, &width, &height);
            if (UiCaretGet(window, &x, &y))
                widget->damage(FL_DAMAGE_ALL, ax + x, ay + y, width, height);
            return;
        }
        case UI_SYNC_POINTER:
            if (auto* w = widget->window() ? widget->window() : widget->as_window())
                w->cursor(info->pointer == UI_POINTER_IBEAM  ? FL_CURSOR_INSERT
                          : info->pointer == UI_POINTER_WAIT ? FL_CURSOR_WAIT
                          : info->pointer == UI_POINTER_SIZE ? FL_CURSOR_MOVE
                                                             : FL_CURSOR_DEFAULT);
            return;
    }
}

void Fill(UiWindow, const UiRect& r, int color) {
    fl_color(ColorOf(color));
    fl_rectf(F().originX + r.x, F().originY + r.y, r.w, r.h);
}

// One arm of a box character from the cell's middle (mx, my) to the edge, in the current colour:
// a double arm is two lines two pixels apart.
void BoxArm(int mx, int my, int ex, int ey, int kind) {
    if (kind == 1) {
        fl_line(mx, my, ex, ey);
    } else if (kind == 2) {
        bool vertical = mx == ex;
        for (int d : {-1, 1})
            vertical ? fl_line(mx + d, my, ex + d, ey) : fl_line(mx, my + d, ex, ey + d);
    }
}

// Draws a box-drawing or block character over the cell at (x, y) of w by h pixels, so that lines
// join from cell to cell; false when cp is neither.
bool DrawShape(char32_t cp, int x, int y, int w, int h) {
    UiBoxArms arms;
    int mx = x + w / 2, my = y + h / 2;
    if (UiBoxArmsOf(cp, &arms)) {
        BoxArm(mx, my, mx, y, arms.up);
        BoxArm(mx, my, mx, y + h - 1, arms.down);
        BoxArm(mx, my, x, my, arms.left);
        BoxArm(mx, my, x + w - 1, my, arms.right);
        return true;
    }
    int every = 0;
    switch (UiBlockShapeOf(cp)) {
        case UI_BLOCK_NONE:
            return false;
        case UI_BLOCK_FULL:
            fl_rectf(x, y, w, h);
            return true;
        case UI_BLOCK_UPPER:
            fl_rectf(x, y, w, h / 2);
            return true;
        case UI_BLOCK_LOWER:
            fl_rectf(x, y + h / 2, w, h - h / 2);
            return true;
        case UI_BLOCK_LEFT:
            fl_rectf(x, y, w / 2, h);
            return true;
        case UI_BLOCK_RIGHT:
            fl_rectf(x + w / 2, y, w - w / 2, h);
            return true;
        case UI_BLOCK_LIGHT:
            every = 1;
            break;
        case UI_BLOCK_MEDIUM:
            every = 2;
            break;
        case UI_BLOCK_DARK:
            every = 3;
            break;
    }
    // Shades: one, two or three pixels of every four in a two-by-two pattern.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            int cell = (py & 1) * 2 + (px & 1);
            static constexpr int kOrder[4] = {0, 2, 3, 1};
            if (kOrder[cell] < every) fl_point(x + px, y + py);
        }
    return true;
}

void TextRun(UiWindow, int x, int y, std::string_view bytes, UiFont font, int fg, int bg) {
    auto it = F().fonts.find(font);
    FontEntry e = it == F().fonts.end() ? FontEntry{} : it->second;
    int ox = F().originX + x, oy = F().originY + y;
    fl_color(ColorOf(bg));
    fl_rectf(ox, oy, e.width * static_cast<int>(bytes.size()), e.height);
    fl_font(e.face, e.size);
    fl_color(ColorOf(fg));
    // Cell by cell, so that every byte keeps its column whatever the glyph's own width; where
    // the font's printable ASCII advances exactly one cell, runs of it go in one call.
    for (size_t i = 0; i < bytes.size(); ++i) {
        int cx = ox + e.width * static_cast<int>(i);
        auto b = static_cast<unsigned char>(bytes[i]);
        if (e.evenAscii && b > 0x20 && b < 0x7F) {
            size_t end = i + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
                   static_cast<unsigned char>(bytes[end]) < 0x7F)
                ++end;
            fl_draw(bytes.data() + i, static_cast<int>(end - i), cx, oy + e.ascent);
            i = end - 1;
            continue;
        }
        if (b == 0x20) continue;  // the background is filled already
        char32_t cp = UiGlyph(e.charset, b);
        if (DrawShape(cp, cx, oy, e.width, e.height)) continue;
        std::string glyph;
        UiAppendUtf8(cp, &glyph);
        fl_draw(glyph.c_str(), cx, oy + e.ascent);
    }
}

void Line(UiWindow, int x1, int y1, int x2, int y2, int color) {
    fl_color(ColorOf(color));
    fl_line(F().originX + x1, F().originY + y1, F().originX + x2, F().originY + y2);
}

// A window's rectangle (its client pixels) to draw again: a pane only that part.
void Damage(UiWindow window, Fl_Widget* widget, int x, int y, int w, int h) {
    if (widget->as_window() || w <= 0 || h <= 0) {
        widget->redraw();
        return;
    }
    int ax = 0, ay = 0, aw = 0, ah = 0;
    AbsRect(window, &ax, &ay, &aw, &ah);
    widget->damage(FL_DAMAGE_ALL, ax + x, ay + y, w, h);
}

void Invalidate(UiWindow window, const UiRect& r) {
    auto it = F().widgets.find(window);
    if (it != F().widgets.end()) Damage(window, it->second, r.x, r.y, r.w, r.h);
}

bool IsFixedFace(const std::string& face) {
    for (const char* fixed : {"Courier", "Courier New", "Fixedsys", "Terminal", "IBM3270"})
        if (face == fixed) return true;
    return false;
}

// The family fontconfig gives for the face, with the generic family as the fallback.
std::string MatchFamily(const UiFontSpec& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face.c_str()));
    FcPatternAddString(
        pattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(IsFixedFace(request.face) ? "monospace" : "sans-serif"));
    // A fixed face's substitute is one of the installed fixed-pitch faces.
    if (IsFixedFace(request.face)) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        request.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family = IsFixedFace(request.face) ? "monospace" : "sans";
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

bool FontCreate(UiFont font, const UiFontSpec& request, UiFontMetrics* metrics) {
    FltkState& f = F();
    std::string family = MatchFamily(request);
    FontEntry e;
    e.face = static_cast<Fl_Font>(f.nextFace++);
    e.charset = request.charset;
    std::string name = (request.weight >= 600 ? "B" : " ") + family;
    Fl::set_font(e.face, strdup(name.c_str()));
    e.size = UiPointsToPixels(request.points);
    fl_font(e.face, e.size);
    e.height = fl_height();
    e.ascent = fl_height() - fl_descent();
    e.width = static_cast<int>(fl_width("M") + 0.5);
    e.evenAscii = true;
    for (const char* probe : {"MMMMMMMMMM", "iiiiiiiiii", "..........", "          "})
        e.evenAscii = e.evenAscii && fl_width(probe) == 10.0 * e.width;
    f.fonts[font] = e;
    metrics->height = e.height;
    metrics->ascent = e.ascent;
    metrics->externalLeading = 0;
    metrics->averageWidth = e.width;
    metrics->maxWidth = static_cast<int>(fl_width("W") + 0.5);
    metrics->face = family;
    return true;
}

void WorkArea(int* width, int* height) {
    int x, y;
    Fl::screen_work_area(x, y, *width, *height);
}

int PopupMenu(UiWindow window, const std::vector<UiMenuItem>& items, int x, int y) {
    auto table = MenuTable(items);
    int ox = 0, oy = 0;
    UiWindowOrigin(window, &ox, &oy);
    const Fl_Menu_Item* chosen = table.items[0].popup(ox + x, oy + y);
    return chosen ? static_cast<int>(chosen->argument()) : 0;
}

// The answers of a box type, in the order of its buttons.
std::vector<int> BoxAnswers(int type) {
    switch (type) {
        case UI_BOX_OKCANCEL:
            return {UI_ANSWER_OK, UI_ANSWER_CANCEL};
        case UI_BOX_YESNO:
            return {UI_ANSWER_YES, UI_ANSWER_NO};
        case UI_BOX_YESNOCANCEL:
            return {UI_ANSWER_YES, UI_ANSWER_NO, UI_ANSWER_CANCEL};
    }
    return {UI_ANSWER_OK};
}

const char* AnswerLabel(int answer) {
    switch (answer) {
        case UI_ANSWER_CANCEL:
            return "Cancel";
        case UI_ANSWER_YES:
            return "&Yes";
        case UI_ANSWER_NO:
            return "&No";
    }
    return "OK";
}

struct BoxState {
    int answer = 0;
};

void BoxButton(Fl_Widget* button, void* data) {
    static_cast<BoxState*>(data)->answer = static_cast<int>(button->argument());
}

// A message box in front of the owner (else the main window), centred over it: FLTK's own boxes
// open at the mouse pointer, wherever that is. Enter gives the default answer; Escape and the
// close box give Cancel, or the box's last answer when it has no Cancel.
int BoxRun(UiWindow owner, std::string_view text, std::string_view title, int type,
           int defaultAnswer) {
    const std::vector<int> answers = BoxAnswers(type);
    if (std::find(answers.begin(), answers.end(), defaultAnswer) == answers.end())
        defaultAnswer = answers.front();
    const std::string body(text);
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int tw = 0, th = 0;
    fl_measure(body.c_str(), tw, th, 0);
    constexpr int kIcon = 50, kMargin = 10, kButtonW = 80, kButtonH = 25;
    const int buttons = static_cast<int>(answers.size());
    // The label is drawn three pixels in from each side: room for those too, so it never wraps.
    const int w = std::clamp(
        std::max(tw + kIcon + 3 * kMargin + 8, buttons * (kButtonW + kMargin) + kMargin), 300, 900);
    const int textH = std::max(th, kIcon);
    const int h = kMargin + textH + kMargin + kButtonH + kMargin;

    Fl_Group::current(nullptr);
    Fl_Double_Window box(w, h);
    box.copy_label(std::string(title).c_str());
    auto* icon = new Fl_Box(kMargin, kMargin, kIcon, kIcon, type == UI_BOX_OK ? "i" : "?");
    icon->box(FL_THIN_UP_BOX);
    icon->color(FL_WHITE);
    icon->labelfont(FL_TIMES_BOLD);
    icon->labelsize(34);
    icon->labelcolor(FL_BLUE);
    auto* message = new Fl_Box(kIcon + 2 * kMargin, kMargin, w - kIcon - 3 * kMargin, textH);
    message->copy_label(body.c_str());
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    BoxState state;
    int x = w - kMargin - buttons * (kButtonW + kMargin) + kMargin;
    for (int answer : answers) {
        Fl_Button* b = answer == defaultAnswer
                           ? new Fl_Return_Button(x, h - kMargin - kButtonH, kButtonW, kButtonH)
                           : new Fl_Button(x, h - kMargin - kButtonH, kButtonW, kButtonH);
        b->label(AnswerLabel(answer));
        b->argument(answer);
        b->callback(BoxButton, &state);
        if (answer == defaultAnswer) b->take_focus();
        x += kButtonW + kMargin;
    }
    box.end();
    const int closeAnswer =
        std::find(answers.begin(), answers.end(), UI_ANSWER_CANCEL) != answers.end()
            ? UI_ANSWER_CANCEL
            : answers.back();
    box.callback([](Fl_Widget*, void* data) { *static_cast<int*>(data) = -1; }, &state.answer);
    box.set_modal();

    // Over the owner's top-level window, kept on the screen.
    UiWindow top = owner ? owner : UiMainWindow();
    while (top && !UiWindowTopLevel(top)) top = UiWindowParent(top);
    auto it = F().widgets.find(top);
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh);
    int left = sx + (sw - w) / 2, upper = sy + (sh - h) / 2;
    if (it != F().widgets.end() && it->second->as_window() && it->second->visible()) {
        const Fl_Window* over = it->second->as_window();
        left = over->x() + (over->w() - w) / 2;
        upper = over->y() + (over->h() - h) / 2;
    }
    box.position(std::clamp(left, sx, std::max(sx, sx + sw - w)),
                 std::clamp(upper, sy, std::max(sy, sy + sh - h)));
    box.show();
    while (state.answer == 0 && box.shown() && Fl::first_window()) Fl::wait();
    return state.answer > 0 ? state.answer : closeAnswer;
}

int MessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer) {
    return BoxRun(0, text, title, type, defaultAnswer);
}

int MessageBoxOwned(UiWindow owner, std::string_view text, std::string_view title, int type,
                    int defaultAnswer) {
    return BoxRun(owner, text, title, type, defaultAnswer);
}

bool ChooseFile(UiWindow, const UiFileChoice& r, std::string* path) {
    const char* p = fl_file_chooser(r.title.c_str(), r.pattern.empty() ? "*" : r.pattern.c_str(),
                                    r.folder.c_str());
    if (!p) return false;
    *path = p;
    return true;
}

bool ChooseFolder(UiWindow, std::string_view title, std::string* path) {
    std::string t(title);
    const char* p = fl_dir_chooser(t.c_str(), nullptr);
    if (!p) return false;
    *path = p;
    return true;
}

bool ChooseColor(UiWindow, uint32_t* rgb) {
    uchar r = static_cast<uchar>(*rgb >> 16), g = static_cast<uchar>(*rgb >> 8),
          b = static_cast<uchar>(*rgb);
    if (!fl_color_chooser("Color", r, g, b)) return false;
    *rgb = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    return true;
}

// The clipboard holds UTF-8 for other programs; the editor's text is in the display character set
// (tabs and line ends as themselves).
void ClipboardSet(std::string_view text) {
    const std::string utf8 = UiClipboardTextOut(text);
    Fl::copy(utf8.data(), static_cast<int>(utf8.size()), 1);
}

// Receives the clipboard's text: FLTK hands it over as a paste event, at once when this program
// owns the clipboard, else once the owner has answered.
class PasteSink : public Fl_Widget {
   public:
    PasteSink() : Fl_Widget(0, 0, 0, 0) {}
    void draw() override {}
    int handle(int e) override {
        if (e != FL_PASTE) return 0;
        text.assign(Fl::event_text() ? Fl::event_text() : "", Fl::event_length());
        got = true;
        return 1;
    }
    std::string text;
    bool got = false;
};

bool ClipboardGet(std::string* text) {
    if (!Fl::first_window()) return false;
    static PasteSink* sink = new PasteSink;  // lives as long as the display connection
    sink->got = false;
    sink->text.clear();
    Fl::paste(*sink, 1);
    // Another program has a second to answer; one that never does leaves the program's own copy.
    for (int i = 0; i < 40 && !sink->got; ++i) Fl::wait(0.025);
    if (!sink->got || sink->text.empty()) return false;
    *text = UiClipboardTextIn(sink->text);
    return true;
}

int Dpi() {
    float h = 96, v = 96;
    Fl::screen_dpi(h, v);
    return v > 0 ? static_cast<int>(v + 0.5f) : 96;
}

bool WaitInput() {
    FltkState& f = F();
    f.posted = false;
    for (;;) {
        if (!Fl::first_window()) return false;
        int ms = UiDelayedWaitMs();
        if (ms == 0) return true;
        Fl::wait(ms < 0 ? 1.0 : ms / 1000.0);
        if (f.posted) return true;
        UiIdle();
    }
}

void PollInput() {
    Fl::check();
}

void Beep(int) {
    fl_beep();
}

void SetTitle(std::string_view title) {
    UiWindow main = UiMainWindow();
    auto it = F().widgets.find(main);
    if (it != F().widgets.end()) LabelSet(it->second, std::string(title));
}

void SetPalette(const uint32_t*) {
    for (const auto& [w, widget] : F().widgets) widget->redraw();
}

bool MenuOpen(UiWindow window, char letter) {
    auto it = F().widgets.find(window);
    if (it == F().widgets.end() || !UiWindowTopLevel(window)) return false;
    auto* t = static_cast<TopWindow*>(it->second);
    if (!t->menu || !t->menu->menu()) return false;
    const Fl_Menu_Item* bar = t->menu->menu();
    const Fl_Menu_Item* title = nullptr;
    for (const Fl_Menu_Item* item = bar; item && item->label() && !title; item = item->next()) {
        const char* amp = std::strchr(item->label(), '&');
        if (amp && amp[1] &&
            std::tolower(static_cast<unsigned char>(amp[1])) ==
                std::tolower(static_cast<unsigned char>(letter)))
            title = item;
    }
    if (!title) return false;
    // As the menu bar does for its own shortcut: pulled down from the bar, the choice picked.
    const Fl_Menu_Item* chosen = bar->pulldown(t->menu->x(), t->menu->y(), t->menu->w(),
                                               t->menu->h(), title, t->menu, nullptr, 1);
    t->menu->picked(chosen);
    return true;
}

const UiPixelBackend kPixel = {
    Sync,         Fill,    TextRun,         Line,       Invalidate,   FontCreate,  WorkArea,
    PopupMenu,    nullptr, MessageBoxOwned, ChooseFile, ChooseFolder, ChooseColor, ClipboardSet,
    ClipboardGet, Dpi,     MenuOpen,
};

const UiBackend kFltk = {
    "fltk", WaitInput, MessageBox, Beep, SetTitle, nullptr, nullptr, nullptr, SetPalette, nullptr,
    PollInput, nullptr, nullptr, nullptr, &kPixel, nullptr,
    nullptr,  // foreground runs: the windows stay,
              // the child reads nothing
    nullptr,  // the screen's size: the work area of the window metrics
};

}  // namespace

const UiBackend* FltkBackend() {
    return &kFltk;
}

bool FltkAvailable() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

int FltkStart() {
    if (!FltkAvailable()) return -1;
    // Once open, the display stays: FLTK keeps state (Xft's drawing context) tied to it.
    if (fl_display) return 0;
    // FLTK ends the process when it cannot open the display: try it first.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return -1;
    fl_open_display(display);
    Fl::visual(FL_DOUBLE | FL_RGB);
    // Labels, menus and fields in the size of the 8-point control font, so that "Command" fits
    // the eight edit characters its label is given.
    FL_NORMAL_SIZE = 12;
    return 0;
}
