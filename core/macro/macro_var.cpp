#include "core/macro/macro_var.h"

#include <cstring>
#include <new>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/macro_error.h"
#include "core/session/mem.h"

namespace {

MemPool* VarPool(CompBlk* b) {
    return b->pools[3].pool;
}
MemPool* TextPool(CompBlk* b) {
    return b->pools[5].pool;
}

}  // namespace

MacroVar* VarNew(CompBlk* b, std::string_view name) {
    if (name.size() > static_cast<size_t>(kMacroVarNameMax)) {
        std::string text = "VarNew: name too long: " + std::string(name);
        if (b->curLine)
            MacroError(b, b->curLine->file ? b->curLine->file->name : "Unknown file",
                       b->curLine->lineNumber, b->column, text);
        else
            MacroError(b, "Unknown file", 1, 1, text);
        return nullptr;
    }
    void* p = MemPoolAlloc(VarPool(b), sizeof(MacroVar));
    if (!p) return nullptr;
    MacroVar* v = new (p) MacroVar();
    std::memcpy(v->name, name.data(), name.size());
    return v;
}

void MacroVarFree(CompBlk* b, MacroVar* v) {
    if (!v) return;
    if (v->value) MemPoolFree(TextPool(b), v->value);
    for (SLink* l = v->elements.first; l; l = l->next) {
        auto* block = static_cast<MacroElementBlock*>(l);
        for (MacroVar*& e : block->items) {
            MacroVarFree(b, e);
            e = nullptr;
        }
    }
    MemPoolFree(VarPool(b), v);
}

MacroVar* MacroVarLookup(CompBlk* b, DList* list, std::string_view name) {
    if (name == "RESULT") return b->result;
    if (!list) return nullptr;
    for (DLink* l = list->first; l; l = l->next) {
        auto* v = static_cast<MacroVar*>(l);
        if (name == v->name) return v;
    }
    return nullptr;
}

void MacroVarSetText(CompBlk* b, MacroVar* v, std::string_view text) {
    if (!v) return;
    if (text.empty()) {
        if (v->value) v->value[0] = '\0';
        return;
    }
    if (!v->value || static_cast<size_t>(v->capacity) < text.size() + 1) {
        auto* buf = static_cast<char*>(MemPoolAlloc(TextPool(b), text.size() + 1));
        if (!buf) return;
        if (v->value) MemPoolFree(TextPool(b), v->value);
        v->value = buf;
        v->capacity = static_cast<int32_t>(text.size() + 1);
    }
    std::memcpy(v->value, text.data(), text.size());
    v->value[text.size()] = '\0';
}

std::string_view MacroVarText(const MacroVar* v) {
    return v && v->value ? std::string_view(v->value) : std::string_view();
}

MacroVar* MacroArrayAppend(CompBlk* b, MacroVar* array) {
    if (!array) return nullptr;
    const int32_t index = array->count;
    const int32_t blockNo = index / kMacroElementsPerBlock;
    SLink* l = array->elements.first;
    for (int32_t i = 0; l && i < blockNo; ++i) l = l->next;
    if (!l) {
        void* p = CompBlkAlloc(b, 5, sizeof(MacroElementBlock));
        if (!p) return nullptr;
        l = new (p) MacroElementBlock();
        SListAppend(&array->elements, l);
    }
    MacroVar* e = VarNew(b, array->name);
    if (!e) return nullptr;
    e->type = array->type;
    e->isGlobal = array->isGlobal;
    e->isPointer = array->isPointer;
    e->isElement = true;
    static_cast<MacroElementBlock*>(l)->items[index % kMacroElementsPerBlock] = e;
    ++array->count;
    return e;
}

MacroVar* MacroArrayGet(CompBlk*, MacroVar* array, int32_t index) {
    if (!array || index < 0 || index >= array->count) return nullptr;
    SLink* l = array->elements.first;
    for (int32_t i = 0; l && i < index / kMacroElementsPerBlock; ++i) l = l->next;
    return l ? static_cast<MacroElementBlock*>(l)->items[index % kMacroElementsPerBlock] : nullptr;
}
