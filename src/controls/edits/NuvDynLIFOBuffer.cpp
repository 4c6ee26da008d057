/*
 * Put links each item in front of the list head and Get unlinks the head, so the last item put is
 * the first taken; Clear, also run on destruction, pops every node.
 */
#include "controls/edits/NuvDynLIFOBuffer.h"

TNuvDynLIFOBuffer::~TNuvDynLIFOBuffer() {
    Clear();
}

void TNuvDynLIFOBuffer::Put(void* Item) {
    FTop = new TNode{Item, FTop};
    ++FCount;
}

void* TNuvDynLIFOBuffer::Get() {
    if (!FTop) return nullptr;
    TNode* node = FTop;
    FTop = node->Next;
    --FCount;
    void* item = node->Item;
    // Only the node is freed; the item itself goes back to the caller.
    delete node;
    return item;
}

void* TNuvDynLIFOBuffer::Peek() const {
    return FTop ? FTop->Item : nullptr;
}

void TNuvDynLIFOBuffer::Clear() {
    while (FTop) {
        void* item = Get();
        // Without OnDispose set, cleared items are dropped without being freed.
        if (OnDispose) OnDispose(item);
    }
}
