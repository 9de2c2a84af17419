// The macro preprocessor on any bytes: the input, cut at each "@@\n", gives the source M.C and
// the files it may include (A.H, B.H, C.H), written beside it; the source is read as a macro run
// reads it. Every stored line must lie inside the text of its file and be numbered from 1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/macro_area.h"
#include "core/macro/preprocess.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    const char* names[] = {"M.C", "a.h", "B.H", "c.h"};
    std::string_view rest = in.Rest();
    for (const char* name : names) {
        size_t cut = rest.find("@@\n");
        fs.WriteNamed(name, rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 3);
    }
    CompBlk* b = CompBlkNew();
    b->area = MacroAreaGet(fs.session());
    b->folder = fs.NamedFolder();
    Preprocess(b, "M.C");
    for (SLink* l = b->sourceLines.first; l; l = l->next) {
        auto* line = static_cast<SourceLine*>(l);
        const std::string& text = line->file->text;
        if (line->lineNumber < 1 || line->text < text.data() ||
            line->text + line->length > text.data() + text.size())
            FuzzFail("source line outside its file", line->file->name);
    }
    CompBlkFree(b);
    return 0;
}
