/*
 * Keeps a macro variable's value as text, with its reading as a number cached beside it. Storing a
 * text drops the cached number, storing a number writes both, and reading a number parses the text
 * once and remembers the result. Arrays are variables whose elements are variables too, kept in
 * blocks of 50 with an index of the blocks for direct access. Variables come from pool 3 of the
 * compile block, texts and array blocks from pool 5, so a variable must be freed with the block
 * that made it.
 */
#include "core/macro/macro_var.h"

#include <cstdint>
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
    // No terminator is written: the field starts zeroed and the check above leaves room for at
    // least one zero after the longest name.
    std::memcpy(v->name, name.data(), name.size());
    return v;
}

// Elements go through this same function. The element blocks and their index stay in the pool, and
// the variable is not unlinked, so the caller takes it off its list first.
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
    // Tested before the list, so RESULT is found even with a null list and no listed variable can
    // hide it. Case counts: "result" is an ordinary name.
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
    // Dropped before anything can fail. If memory runs short below, the old text stays and its
    // number is read afresh.
    v->numberValid = v->numberExact = false;
    if (text.empty()) {
        // The buffer is kept for the next value.
        if (v->value) v->value[0] = '\0';
        v->length = 0;
        return;
    }
    // The text may be a part of the value itself: copied before the old buffer goes.
    if (!v->value || static_cast<size_t>(v->capacity) < text.size() + 1) {
        // Room for a number at least, so a counter does not grow its buffer digit by digit; a
        // text built a piece at a time (STRCAT) grows it by doubling.
        size_t size = text.size() + 1 < 16 ? 16 : text.size() + 1;
        // With a capacity of 16, a text of 16 characters needs 17 bytes and gets 32.
        if (size < 2 * static_cast<size_t>(v->capacity))
            size = 2 * static_cast<size_t>(v->capacity);
        auto* buf = static_cast<char*>(MemPoolAlloc(TextPool(b), size));
        if (!buf) return;
        std::memcpy(buf, text.data(), text.size());
        if (v->value) MemPoolFree(TextPool(b), v->value);
        v->value = buf;
        v->capacity = static_cast<int32_t>(size);
    } else {
        // memmove, because the text may overlap the buffer it is stored in.
        std::memmove(v->value, text.data(), text.size());
    }
    v->value[text.size()] = '\0';
    v->length = static_cast<int32_t>(text.size());
}

std::string_view MacroVarText(const MacroVar* v) {
    return v && v->value ? std::string_view(v->value, static_cast<size_t>(v->length))
                         : std::string_view();
}

void MacroVarSetNumber(CompBlk* b, MacroVar* v, int32_t n) {
    if (!v) return;
    // Twelve bytes hold the longest number, "-2147483648", and its terminator.
    if (v->value && v->capacity >= 12) {
        // Printed where it is kept: no buffer of its own to copy from.
        v->length = static_cast<int32_t>(MacroNumberText(n, v->value));
    } else {
        char buf[16];
        MacroVarSetText(b, v, std::string_view(buf, MacroNumberText(n, buf)));
    }
    // The value is still null only when no buffer could be had. Then no number is kept, and the
    // variable reads as 0.
    if (v->value) {
        v->number = n;
        v->numberValid = v->numberExact = true;
    }
}

void MacroVarCopy(CompBlk* b, MacroVar* to, const MacroVar* from) {
    if (!to || to == from) return;
    MacroVarSetText(b, to, MacroVarText(from));
    // Storing the text has cleared the flags, so the number follows it. This spares parsing the
    // same text again.
    if (from && from->numberValid && to->value) {
        to->number = from->number;
        to->numberValid = true;
        to->numberExact = from->numberExact;
    }
}

int32_t MacroVarNumber(MacroVar* v) {
    if (!v) return 0;
    if (!v->numberValid) {
        // numberExact stays false here: "007" reads as 7, but is not the text that 7 prints as.
        v->number = MacroTextNumber(MacroVarText(v));
        v->numberValid = true;
    }
    return v->number;
}

// " -12x" gives -12: the blank is skipped, the sign noted, and the x ends the digits.
int32_t MacroTextNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t n = 0;
    // The negative side reaches one further, to 2147483648. Since n is below the limit before each
    // step, n * 10 + 9 fits easily in 64 bits.
    const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : INT32_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        if (n >= limit) {
            // "99999999999" ends here as 2147483647; later digits could not change the result.
            n = limit;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -n : n);
}

// Digits come out lowest first and are then copied in reverse. The loop runs at least once, so 0
// gives "0".
size_t MacroNumberText(int32_t n, char* buf) {
    // Unsigned, so the smallest number has its digits too.
    uint32_t u = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    char digits[12];
    size_t len = 0;
    do {
        digits[len++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    size_t out = 0;
    if (n < 0) buf[out++] = '-';
    while (len) buf[out++] = digits[--len];
    buf[out] = '\0';
    return out;
}

MacroVar* MacroArrayAppend(CompBlk* b, MacroVar* array) {
    if (!array) return nullptr;
    const int32_t index = array->count;
    // Element 120 belongs in block 2 at place 20, the blocks being counted from 0.
    const int32_t blockNo = index / kMacroElementsPerBlock;
    // Elements are only ever appended: a new block starts at every 50th, else the last one
    // takes the element.
    SLink* l = index % kMacroElementsPerBlock ? array->elements.last : nullptr;
    if (!l) {
        if (blockNo >= array->blockCapacity) {
            // Doubled, so the index's copies cost a constant per element; the old index stays in
            // the pool until the block goes.
            const int32_t capacity = array->blockCapacity ? array->blockCapacity * 2 : 8;
            auto** index2 = static_cast<MacroElementBlock**>(
                CompBlkAlloc(b, 5, sizeof(MacroElementBlock*) * static_cast<size_t>(capacity)));
            if (!index2) return nullptr;
            if (array->blockCapacity)
                std::memcpy(index2, array->blockIndex,
                            sizeof(MacroElementBlock*) * static_cast<size_t>(array->blockCapacity));
            array->blockIndex = index2;
            array->blockCapacity = capacity;
        }
        void* p = CompBlkAlloc(b, 5, sizeof(MacroElementBlock));
        if (!p) return nullptr;
        auto* block = new (p) MacroElementBlock();
        array->blockIndex[blockNo] = block;
        l = block;
        SListAppend(&array->elements, l);
    }
    MacroVar* e = VarNew(b, array->name);
    if (!e) return nullptr;
    e->type = array->type;
    e->isGlobal = array->isGlobal;
    e->isPointer = array->isPointer;
    e->isElement = true;
    static_cast<MacroElementBlock*>(l)->items[index % kMacroElementsPerBlock] = e;
    // Raised last, so an append that fails leaves the count and the earlier elements as they were.
    ++array->count;
    return e;
}

MacroVar* MacroArrayGet(CompBlk*, MacroVar* array, int32_t index) {
    // The count guards both lookups, since places past it may have no block. Index 73 is place 23
    // of block 1.
    if (!array || index < 0 || index >= array->count) return nullptr;
    return array->blockIndex[index / kMacroElementsPerBlock]->items[index % kMacroElementsPerBlock];
}
