// Intrusive lists: links, counts and the refusals of each operation.
#include "core/session/dlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The links are part of the element, so the lists only join existing objects and the tests can
// keep them on the stack. A link pointer is cast back to the element to read its id.
struct ListItem : DLink {
    int id = 0;
    explicit ListItem(int i) : id(i) {}
};

// The singly linked counterpart, with its link inside the element as well.
struct Node : SLink {
    int id = 0;
    explicit Node(int i) : id(i) {}
};

std::vector<int> Forward(const DList& l) {
    std::vector<int> out;
    for (DLink* p = ListFirst(&l); p; p = DListNext(p))
        out.push_back(static_cast<ListItem*>(p)->id);
    return out;
}

// The same two functions as in Forward, with their roles exchanged. The head's first and last lie
// where an element has prev and next, so DListNext of the head gives the last element and
// ListFirst of an element gives the one before it.
std::vector<int> Backward(const DList& l) {
    std::vector<int> out;
    for (DLink* p = DListNext(&l); p; p = ListFirst(p))
        out.push_back(static_cast<ListItem*>(p)->id);
    return out;
}

std::vector<int> Walk(const SList& l) {
    std::vector<int> out;
    // In a singly linked element the first word is the next link, so here ListFirst steps forward,
    // where on a DLink it would step back.
    for (SLink* p = ListFirst(&l); p; p = ListFirst(p)) out.push_back(static_cast<Node*>(p)->id);
    return out;
}

}  // namespace

TEST(DList, AppendAndPrependToEmptyGiveOneElement) {
    // On an empty list both operations must lead to the same state: the head points to the element
    // from both ends and the element has no neighbours.
    for (bool append : {true, false}) {
        DList l;
        ListItem a(1);
        append ? DListAppend(&l, &a) : DListPrepend(&l, &a);
        EXPECT_EQ(l.first, &a);
        EXPECT_EQ(l.last, &a);
        EXPECT_EQ(DListCount(&l), 1);
        EXPECT_EQ(a.prev, nullptr);
        EXPECT_EQ(a.next, nullptr);
    }
}

TEST(DList, KeepsOrderBothWays) {
    DList l;
    ListItem a(1), b(2), c(3), d(4);
    DListAppend(&l, &b);
    DListPrepend(&l, &a);
    DListAppend(&l, &d);
    // The list grows from 2 to 1 2, then 1 2 4, and the 3 goes in before the 4. Walking both ways
    // checks the next and the prev links separately.
    DListInsertBefore(&l, &d, &c);
    EXPECT_EQ(Forward(l), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Backward(l), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(DListCount(&l), 4);
}

TEST(DList, InsertBeforeFirstIsPrependAndOnEmptyIgnoresBefore) {
    DList l;
    ListItem a(1), b(2), stranger(9);
    // The element to insert before is not in the list, but as the list is empty it is not looked
    // at and b becomes the only element.
    DListInsertBefore(&l, &stranger, &b);
    EXPECT_EQ(Forward(l), (std::vector<int>{2}));
    // Inserting before the first element has to move the head as well.
    DListInsertBefore(&l, &b, &a);
    EXPECT_EQ(l.first, &a);
    EXPECT_EQ(Forward(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(Backward(l), (std::vector<int>{2, 1}));
}

TEST(DList, InsertBeforeNullAppends) {
    DList l;
    ListItem a(1), b(2);
    DListAppend(&l, &a);
    DListInsertBefore(&l, nullptr, &b);
    EXPECT_EQ(Forward(l), (std::vector<int>{1, 2}));
}

TEST(DList, RemoveRepairsNeighboursAndClearsLinks) {
    DList l;
    ListItem a(1), b(2), c(3);
    DListAppend(&l, &a);
    DListAppend(&l, &b);
    DListAppend(&l, &c);
    // Removal is tried in the middle, then at the end, then on the only element left, since each
    // case repairs different pointers.
    DListRemove(&l, &b);
    EXPECT_EQ(Forward(l), (std::vector<int>{1, 3}));
    EXPECT_EQ(Backward(l), (std::vector<int>{3, 1}));
    // A removed element keeps no pointers into the list it left.
    EXPECT_EQ(b.prev, nullptr);
    EXPECT_EQ(b.next, nullptr);
    DListRemove(&l, &c);
    EXPECT_EQ(l.last, &a);
    DListRemove(&l, &a);
    EXPECT_EQ(l.first, nullptr);
    EXPECT_EQ(l.last, nullptr);
    EXPECT_EQ(DListCount(&l), 0);
}

TEST(DList, PopFrontTakesInOrderThenNull) {
    DList l;
    ListItem a(1), b(2);
    DListAppend(&l, &a);
    DListAppend(&l, &b);
    EXPECT_EQ(DListPopFront(&l), &a);
    EXPECT_EQ(DListPopFront(&l), &b);
    EXPECT_EQ(DListPopFront(&l), nullptr);
    EXPECT_EQ(DListCount(&l), 0);
}

TEST(DList, NullListOrElementDoesNothing) {
    DList l;
    ListItem a(1);
    DListAppend(nullptr, &a);
    DListPrepend(nullptr, &a);
    DListRemove(nullptr, &a);
    DListAppend(&l, nullptr);
    DListPrepend(&l, nullptr);
    // A null position normally means append, but with a null element there is nothing to add and
    // the list stays empty.
    DListInsertBefore(&l, nullptr, nullptr);
    DListRemove(&l, nullptr);
    EXPECT_EQ(DListPopFront(nullptr), nullptr);
    EXPECT_EQ(DListCount(nullptr), 0);
    EXPECT_EQ(DListCount(&l), 0);
    EXPECT_EQ(l.first, nullptr);
}

// This pins the layout that Backward depends on: the same access gives prev on an element and
// first on the head, or next on an element and last on the head.
TEST(DList, FirstWordOfElementIsPreviousAndSecondWordOfHeadIsLast) {
    DList l;
    ListItem a(1), b(2);
    DListAppend(&l, &a);
    DListAppend(&l, &b);
    EXPECT_EQ(ListFirst(&a), nullptr);
    EXPECT_EQ(ListFirst(&b), &a);
    EXPECT_EQ(DListNext(&l), &b);
}

TEST(SList, PushPopAppendKeepFirstAndLast) {
    SList l;
    Node a(1), b(2), c(3);
    // The singly linked operations return a code, with 0 for success. Pushing 2, then 1 in front
    // and appending 3 gives 1 2 3.
    EXPECT_EQ(SListPushFront(&l, &b), 0);
    EXPECT_EQ(SListPushFront(&l, &a), 0);
    EXPECT_EQ(SListAppend(&l, &c), 0);
    EXPECT_EQ(Walk(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.last, &c);
    EXPECT_EQ(SListCount(&l), 3);
}

TEST(SList, PopOfOnlyElementEmptiesAndAppendSetsBothEnds) {
    SList l;
    Node a(1), b(2);
    SListAppend(&l, &a);
    EXPECT_EQ(SListPopFront(&l), &a);
    EXPECT_EQ(l.first, nullptr);
    EXPECT_EQ(SListPopFront(&l), nullptr);
    // The pops must have reset last as well as first. Otherwise b would be linked behind the
    // removed a and the list would still look empty from the front.
    SListAppend(&l, &b);
    EXPECT_EQ(l.first, &b);
    EXPECT_EQ(l.last, &b);
    EXPECT_EQ(SListCount(&l), 1);
}

TEST(SList, InsertBefore) {
    SList l;
    Node a(1), b(2), c(3), d(4), stranger(9);
    SListAppend(&l, &b);
    SListAppend(&l, &d);
    SListInsertBefore(&l, &b, &a);
    SListInsertBefore(&l, &d, &c);
    EXPECT_EQ(Walk(l), (std::vector<int>{1, 2, 3, 4}));
    Node e(5);
    // An unknown position adds nothing and still returns 0, so the result does not tell whether
    // the element went in. Null arguments also give 0 here, unlike in the other operations that
    // return a code.
    EXPECT_EQ(SListInsertBefore(&l, &stranger, &e), 0);
    EXPECT_EQ(Walk(l), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SListInsertBefore(nullptr, &a, &e), 0);
    EXPECT_EQ(SListInsertBefore(&l, nullptr, &e), 0);
    EXPECT_EQ(SListInsertBefore(&l, &a, nullptr), 0);
    EXPECT_EQ(Walk(l), (std::vector<int>{1, 2, 3, 4}));
}

TEST(SList, RemoveLastMakesPredecessorLast) {
    SList l;
    Node a(1), b(2), c(3), d(4);
    SListAppend(&l, &a);
    SListAppend(&l, &b);
    SListAppend(&l, &c);
    EXPECT_EQ(SListRemove(&l, &c), 0);
    // The predecessor has to become last. If last still pointed to c, the append of d would hang
    // it on the removed element and the walk would end at 2.
    EXPECT_EQ(l.last, &b);
    SListAppend(&l, &d);
    EXPECT_EQ(Walk(l), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(SListRemove(&l, &a), 0);
    EXPECT_EQ(Walk(l), (std::vector<int>{2, 4}));
}

// Each refusal has its own number, so the code alone names both the operation and the cause.
TEST(SList, RefusalCodesChangeNothing) {
    SList l;
    Node a(1), b(2);
    EXPECT_EQ(SListPushFront(nullptr, &a), 2);
    EXPECT_EQ(SListPushFront(&l, nullptr), 1);
    EXPECT_EQ(SListAppend(nullptr, &a), 4);
    EXPECT_EQ(SListAppend(&l, nullptr), 3);
    EXPECT_EQ(SListRemove(nullptr, &a), 8);
    EXPECT_EQ(SListRemove(&l, nullptr), 7);
    // For a removal, 6 means that the list is empty and 5, below, that it has elements but not
    // this one.
    EXPECT_EQ(SListRemove(&l, &a), 6);
    SListAppend(&l, &a);
    EXPECT_EQ(SListRemove(&l, &b), 5);
    EXPECT_EQ(Walk(l), (std::vector<int>{1}));
    EXPECT_EQ(SListPopFront(nullptr), nullptr);
    EXPECT_EQ(SListCount(nullptr), 0);
}
