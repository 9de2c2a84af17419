/*
 * Links and unlinks elements the caller owns, in a doubly linked list with a stored count and a
 * singly linked one without. Both treat a null first as empty. The doubly linked list can unlink
 * an element directly through its neighbours, while the singly linked one must walk from the front
 * to find the element before it.
 */
#include "core/session/dlist.h"

void DListAppend(DList* list, DLink* element) {
    if (!list || !element) return;
    element->prev = list->last;
    element->next = nullptr;
    if (list->last)
        list->last->next = element;
    else
        list->first = element;
    list->last = element;
    ++list->count;
}

void DListPrepend(DList* list, DLink* element) {
    if (!list || !element) return;
    element->prev = nullptr;
    element->next = list->first;
    if (list->first)
        list->first->prev = element;
    else
        list->last = element;
    list->first = element;
    ++list->count;
}

void DListInsertBefore(DList* list, DLink* before, DLink* element) {
    if (!list || !element) return;
    // These two cases go to append and prepend, which maintain the list's ends; past them, before
    // has a predecessor, so before->prev can be followed.
    if (!list->first || !before) {
        DListAppend(list, element);
        return;
    }
    if (before == list->first) {
        DListPrepend(list, element);
        return;
    }
    element->prev = before->prev;
    element->next = before;
    before->prev->next = element;
    before->prev = element;
    ++list->count;
}

void DListRemove(DList* list, DLink* element) {
    if (!list || !element) return;
    // A null link is taken to mean that end of the list, so the element must be in this very list.
    // Removing B from A, B, C joins A and C; removing A makes B first.
    if (element->prev)
        element->prev->next = element->next;
    else
        list->first = element->next;
    if (element->next)
        element->next->prev = element->prev;
    else
        list->last = element->prev;
    element->prev = nullptr;
    element->next = nullptr;
    --list->count;
}

DLink* DListPopFront(DList* list) {
    if (!list || !list->first) return nullptr;
    DLink* e = list->first;
    DListRemove(list, e);
    return e;
}

int32_t DListCount(const DList* list) {
    return list ? list->count : 0;
}

int SListPushFront(SList* list, SLink* element) {
    if (!list) return 2;
    if (!element) return 1;
    element->next = list->first;
    // Only a push onto an empty list sets last, since the new element is then both ends.
    if (!list->first) list->last = element;
    list->first = element;
    return 0;
}

SLink* SListPopFront(SList* list) {
    if (!list || !list->first) return nullptr;
    SLink* e = list->first;
    // When the final element goes, last keeps its old value; push and append test first, not last,
    // and so overwrite it.
    list->first = e->next;
    return e;
}

int SListAppend(SList* list, SLink* element) {
    if (!list) return 4;
    if (!element) return 3;
    element->next = nullptr;
    if (!list->first)
        list->first = element;
    else
        list->last->next = element;
    list->last = element;
    return 0;
}

int SListInsertBefore(SList* list, SLink* before, SLink* element) {
    if (!list || !before || !element) return 0;
    if (list->first == before) {
        element->next = before;
        list->first = element;
        return 0;
    }
    // Finds the element whose next is before. last never changes, because the new element always
    // has before behind it.
    for (SLink* p = list->first; p; p = p->next) {
        if (p->next == before) {
            element->next = before;
            p->next = element;
            return 0;
        }
    }
    return 0;
}

int SListRemove(SList* list, SLink* element) {
    if (!list) return 8;
    if (!element) return 7;
    if (!list->first) return 6;
    if (list->first == element) {
        list->first = element->next;
        return 0;
    }
    for (SLink* p = list->first; p->next; p = p->next) {
        if (p->next == element) {
            p->next = element->next;
            // Taking C from A, B, C stops at p = B, which becomes last; taking B leaves last at C.
            if (list->last == element) list->last = p;
            return 0;
        }
    }
    return 5;
}

int32_t SListCount(const SList* list) {
    if (!list) return 0;
    int32_t n = 0;
    for (const SLink* p = list->first; p; p = p->next) ++n;
    return n;
}
