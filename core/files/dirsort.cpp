#include "core/files/dirsort.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/files/dirlist.h"
#include "core/session/cmdtables.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr size_t kSortWordMax = 15;

unsigned char Lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The name bucket: 1..26 for a letter (either case), 0 for anything else.
int NameBucket(const std::string& name) {
    unsigned char c = name.empty() ? 0 : Lower(static_cast<unsigned char>(name[0]));
    return c >= 'a' && c <= 'z' ? c - 'a' + 1 : 0;
}

// A sort key: a group number, then a text compared byte by byte as unsigned values; its first
// eight bytes are held as a number so that most comparisons read nothing else.
struct OrderKey {
    uint64_t prefix = 0;
    std::string_view text;
    int32_t bucket = 0;
    uint32_t arrival = 0;  // a listing holds far fewer than 2^32 entries

    static OrderKey Of(int bucket, std::string_view text, size_t arrival) {
        OrderKey k;
        k.bucket = bucket;
        k.text = text;
        k.arrival = static_cast<uint32_t>(arrival);
        for (size_t i = 0; i < 8; ++i)
            k.prefix = k.prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
        return k;
    }
    int Compare(const OrderKey& o) const {
        if (bucket != o.bucket) return bucket < o.bucket ? -1 : 1;
        if (prefix != o.prefix) return prefix < o.prefix ? -1 : 1;
        // Names hold no NUL byte: two texts of at most eight bytes with equal prefixes are equal.
        if (text.size() <= 8 && o.text.size() <= 8) return 0;
        int c = text.compare(o.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
};

// Equal keys in ascending order of key, later arrivals first: what inserting each entry before
// the first one of an equal or greater key into ordered ranges (sizes, weeks) gives.
template <typename Key>
void SortRangesInserted(DirEntryList& list, char order, Key key) {
    struct Item {
        decltype(key(list[0])) k;
        size_t arrival;
        DirEntry* e;
    };
    if (list.empty()) return;
    std::vector<Item> items;
    items.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) items.push_back({key(list[i]), i, list[i]});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.k != b.k ? a.k < b.k : a.arrival > b.arrival;
    });
    for (size_t i = 0; i < items.size(); ++i) list[i] = items[i].e;
    if (order == 'D') std::reverse(list.begin(), list.end());
}

// Groups by a key text in key order (descending: reverse key order); arrival order inside a group.
// The key is a view into the entry or a constant text, so nothing is copied.
template <typename Key>
void SortGroups(DirEntryList& list, char order, Key key) {
    // The key texts side by side, so that comparing long equal keys stays in one block.
    const size_t n = list.size();
    size_t total = 0;
    for (const DirEntry* e : list) total += key(e).size();
    std::string text;
    text.reserve(total);
    std::vector<size_t> start(n + 1);
    for (size_t i = 0; i < n; ++i) {
        start[i] = text.size();
        text += key(list[i]);
    }
    start[n] = text.size();
    std::vector<OrderKey> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] =
            OrderKey::Of(0, std::string_view(text).substr(start[i], start[i + 1] - start[i]), i);
    if (order == 'D')
        std::stable_sort(items.begin(), items.end(),
                         [](const OrderKey& a, const OrderKey& b) { return b.Compare(a) < 0; });
    else
        std::stable_sort(items.begin(), items.end(),
                         [](const OrderKey& a, const OrderKey& b) { return a.Compare(b) < 0; });
    DirEntryList out(list.size());
    for (size_t i = 0; i < items.size(); ++i) out[i] = list[items[i].arrival];
    list.swap(out);
}

// The sort word of an Action code. Entries hold the DIRACT_* codes in both editions; the Tolmar
// edition has no RESTORE action, so such an entry sorts as one without an action there.
const char* ActionWord(bool tolmar, int code) {
    static const char* const kWords[] = {
        "ZZZZZZZ", "BROWSE",  "CHANGE", "COPY",  "CREATE",    "DELETE",    "EDIT",     "FIND",
        "INFO",    "MOVE",    "OPEN",   "PRINT", "RENAME",    "RESTORE",   "SEARCH",   "SETEOR",
        "TOUCH",   "USERCMD", "VIEW",   "WITH",  "CUTTOCLIP", "CPYTOCLIP", "PASTECLIP"};
    if (code < 0 || code >= static_cast<int>(std::size(kWords))) return "ZZZZZZZ";
    if (tolmar && (code == DIRACT_RESTORE || code > DIRACT_WITH)) return "ZZZZZZZ";
    return kWords[code];
}

// "ARSH" with '.' for each clear attribute; "ZZZZ" when all four are clear.
std::string_view AttrKeyView(const DirEntry* e) {
    static const char* const kKeys[16] = {"ZZZZ", "...H", "..S.", "..SH", ".R..", ".R.H",
                                          ".RS.", ".RSH", "A...", "A..H", "A.S.", "A.SH",
                                          "AR..", "AR.H", "ARS.", "ARSH"};
    int i = (e->attrA ? 8 : 0) | (e->attrR ? 4 : 0) | (e->attrS ? 2 : 0) | (e->attrH ? 1 : 0);
    return kKeys[i];
}

// The Tolmar edition's sort first takes the marker rows off both ends of a list and frees them.
void MarkersOffEnds(DirEntryList& list) {
    while (!list.empty() && list.back()->isMarker) {
        DirEntry* e = list.back();
        DirEntryRemove(e);
        DirEntryFree(e);
    }
    while (!list.empty() && list.front()->isMarker) {
        DirEntry* e = list.front();
        DirEntryRemove(e);
        DirEntryFree(e);
    }
}

}  // namespace

int64_t DirEntryTimeKey(const DirEntry* e) {
    static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (e->year < 1 || e->month < 1 || e->month > 12) return 0;
    int64_t y = e->year;
    int64_t days = 365 * (y - 1) + (y - 1) / 4 + kDaysBefore[e->month - 1];
    if (e->month > 2 && y % 4 == 0) ++days;
    return ((days + e->day - 1) * 24 + e->hour) * 3600 + int64_t{e->minute} * 60 + e->second;
}

std::string DirEntryAttrKey(const DirEntry* e) {
    return std::string(AttrKeyView(e));
}

std::string DirEntryActionKey(Session* s, const DirEntry* e) {
    return ActionWord(SessionIsTolmar(s), e->action);
}

void DirListSortByName(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    const size_t n = list.size();
    // Ordered by bucket and lower-cased name, arrivals in order inside a run of equal names. The
    // keys sit side by side with their first bytes as a number, so that most comparisons touch
    // no other memory.
    size_t total = 0;
    for (const DirEntry* e : list) total += e->name.size();
    std::string text(total, '\0');
    std::vector<uint32_t> start(n + 1);
    for (uint32_t i = 0, at = 0; i < n; ++i) {
        start[i] = at;
        for (char c : list[i]->name)
            text[at++] = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    }
    start[n] = static_cast<uint32_t>(text.size());
    std::vector<OrderKey> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = OrderKey::Of(NameBucket(list[i]->name),
                               std::string_view(text).substr(start[i], start[i + 1] - start[i]), i);
    std::sort(keys.begin(), keys.end(), [](const OrderKey& a, const OrderKey& b) {
        int c = a.Compare(b);
        return c != 0 ? c < 0 : a.arrival < b.arrival;
    });
    DirListProgress(s, "Sorting");
    // Runs of equal names: [begin, end) in keys; the first arrival of a run is its head.
    struct Run {
        uint32_t begin, end;
        int32_t bucket;
        uint32_t before = UINT32_MAX;  // earliest arrival of a smaller name in the bucket
        uint32_t after = UINT32_MAX;   // earliest arrival of a greater name in the bucket
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && keys[j].Compare(keys[i]) == 0) ++j;
        runs.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j), keys[i].bucket});
        i = j;
    }
    for (size_t r = 1; r < runs.size(); ++r)
        if (runs[r].bucket == runs[r - 1].bucket)
            runs[r].before = std::min(runs[r - 1].before, keys[runs[r - 1].begin].arrival);
    for (size_t r = runs.size(); r-- > 1;)
        if (runs[r].bucket == runs[r - 1].bucket)
            runs[r - 1].after = std::min(runs[r].after, keys[runs[r].begin].arrival);
    // Inside a run, a later arrival goes right after the head, except while the run is the last
    // of its bucket but not the first: then it goes to the end.
    DirEntryList out;
    out.reserve(n);
    std::vector<uint32_t> toEnd;
    for (const Run& run : runs) {
        out.push_back(list[keys[run.begin].arrival]);
        toEnd.clear();
        size_t frontStart = out.size();
        for (size_t k = run.begin + 1; k < run.end; ++k) {
            uint32_t t = keys[k].arrival;
            if (t > run.before && t < run.after)
                toEnd.push_back(t);
            else
                out.push_back(list[t]);
        }
        std::reverse(out.begin() + static_cast<long>(frontStart), out.end());
        for (uint32_t t : toEnd) out.push_back(list[t]);
    }
    if (order == 'D') std::reverse(out.begin(), out.end());
    list.swap(out);
}

void DirListSortByExt(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    SortGroups(list, order, [](const DirEntry* e) { return std::string_view(e->ext); });
    DirListProgress(s, "Sorting");
}

void DirListSortBySize(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    SortRangesInserted(list, order, [](const DirEntry* e) { return e->size; });
    DirListProgress(s, "Sorting");
}

void DirListSortByDate(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    SortRangesInserted(list, order, [](const DirEntry* e) { return DirEntryTimeKey(e); });
    DirListProgress(s, "Sorting");
}

void DirListSortByAttr(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    SortGroups(list, order, [](const DirEntry* e) { return AttrKeyView(e); });
    DirListProgress(s, "Sorting");
}

void DirListSortByAction(Session* s, DirEntryList& list, char order) {
    DirListProgress(s, "Sorting");
    bool tolmar = SessionIsTolmar(s);
    SortGroups(list, order, [tolmar](const DirEntry* e) {
        return std::string_view(ActionWord(tolmar, e->action));
    });
    DirListProgress(s, "Sorting");
}

void DirListSortByPath(Session* s, DirEntryList& list, char order) {
    if (list.empty() || list.front()->path.empty()) return;
    DirListProgress(s, "Sorting");
    SortGroups(list, order, [](const DirEntry* e) { return std::string_view(e->path); });
    DirListProgress(s, "Sorting");
}

int DirListSort(Session* s, DirListRoot* root, std::string_view params) {
    if (!root || root->cancelled) return 0;
    std::string field, title = MainWindowGetTitle(s);
    char order = 'A';
    size_t i = 0;
    while (i < params.size()) {
        while (i < params.size() && params[i] == ' ') ++i;
        size_t j = i;
        while (j < params.size() && params[j] != ' ') ++j;
        if (j == i) break;
        std::string word(params.substr(i, std::min(j - i, kSortWordMax)));
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        i = j;
        if (word == "NAME" || word == "EXT" || word == "SIZE" || word == "DATE" || word == "ATTR" ||
            word == "ACTION" || word == "PATH") {
            if (!field.empty()) {
                ShowMsg(s, "DIRLIST25", "File List, SORT, only allowed to sort one field.");
                return -1;
            }
            field = word;
        } else if (word == "A" || word == "ASCENDING" || word == "D" || word == "DESCENDING") {
            order = word[0];
        } else {
            ShowMsg(s, "DIRLIST20", "File List, SORT, invalid parameter '%s'", word.c_str());
            return -1;
        }
    }
    if (field.empty()) field = "NAME";
    VarSet(s, "ZFLIST.LASTSORT", field + (order == 'A' ? " ASCENDING" : " DESCENDING"));
    root->sortField = field;
    root->sortOrder = order;
    if (SessionIsTolmar(s)) {
        MarkersOffEnds(root->dirs);
        MarkersOffEnds(root->files);
    }
    DirEntryList& dirs = root->dirs;
    DirEntryList& files = root->files;
    if (field == "NAME") {
        DirListSortByName(s, dirs, order);
        DirListSortByName(s, files, order);
    } else if (field == "EXT") {
        DirListSortByName(s, dirs, 'A');
        DirListSortByName(s, files, 'A');
        DirListSortByExt(s, files, order);
    } else if (field == "SIZE") {
        DirListSortByName(s, dirs, 'A');
        DirListSortBySize(s, files, order);
    } else if (field == "DATE") {
        DirListSortByDate(s, dirs, order);
        DirListSortByDate(s, files, order);
    } else if (field == "ATTR") {
        DirListSortByName(s, dirs, 'A');
        DirListSortByAttr(s, files, order);
    } else if (field == "ACTION") {
        DirListSortByName(s, dirs, 'A');
        DirListSortByAction(s, files, order);
    } else {
        DirListSortByName(s, dirs, 'A');
        DirListSortByPath(s, dirs, order);
        DirListSortByName(s, files, 'A');
        DirListSortByPath(s, files, order);
    }
    if (!s->batch) MainWindowSetTitle(s, title);
    return 0;
}
