// Intrusive lists: DList (doubly linked, with a count) and SList (singly linked, with a last
// pointer). An element record derives from DLink or SLink, so its links are its first words;
// the lists never allocate or free an element, and an element is in at most one list of a kind.
#pragma once

#include <cstdint>

struct DLink {
    DLink* prev = nullptr;
    DLink* next = nullptr;
};

struct DList {
    DLink* first = nullptr;
    DLink* last = nullptr;
    int32_t count = 0;
};

struct SLink {
    SLink* next = nullptr;
};

// Empty: first null; last is meaningful only while first is not null.
struct SList {
    SLink* first = nullptr;
    SLink* last = nullptr;
};

// DList. A null list or element makes each operation a no-op.
void DListAppend(DList* list, DLink* element);
void DListPrepend(DList* list, DLink* element);
// On an empty list the element becomes the only one whatever before is; a null before appends.
// Otherwise before must belong to the list.
void DListInsertBefore(DList* list, DLink* before, DLink* element);
// Unlinks an element of the list (its own links are cleared); it is not freed.
void DListRemove(DList* list, DLink* element);
// The first element, unlinked; null for a null or empty list.
DLink* DListPopFront(DList* list);
int32_t DListCount(const DList* list);  // 0 for a null list

// The first word of a head or element: a head's first element, a DList element's previous, an
// SList element's next. DListNext reads the second word: an element's next, a head's last.
inline DLink* ListFirst(const DList* list) {
    return list->first;
}
inline DLink* ListFirst(const DLink* element) {
    return element->prev;
}
inline SLink* ListFirst(const SList* list) {
    return list->first;
}
inline SLink* ListFirst(const SLink* element) {
    return element->next;
}
inline DLink* DListNext(const DLink* element) {
    return element->next;
}
inline DLink* DListNext(const DList* list) {
    return list->last;
}

// SList. Results: 0, or the code of the refusal (nothing is changed then).
int SListPushFront(SList* list, SLink* element);  // 2 null list, 1 null element
SLink* SListPopFront(SList* list);                // null for a null or empty list
int SListAppend(SList* list, SLink* element);     // 4 null list, 3 null element
// Links element before before (an element of the list); nothing when before is not found or
// any argument is null. Always 0.
int SListInsertBefore(SList* list, SLink* before, SLink* element);
// 8 null list, 7 null element, 6 empty list, 5 not in the list; the element's next is left as is.
int SListRemove(SList* list, SLink* element);
int32_t SListCount(const SList* list);  // counted along the links; 0 for a null list
