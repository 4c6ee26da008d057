#pragma once
// A stack of untyped items with no size limit, kept as a linked list. The owner disposes of the
// items: Clear (and destruction) hands every item still held to OnDispose.

#include "graphics/NuvObject.h"

#include <functional>

class TNuvBuffer : public TNuvObject {
public:
    explicit TNuvBuffer(void* AOwner = nullptr) : TNuvObject(AOwner) {}
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvBuffer"; }

    [[nodiscard]] virtual int Count() const = 0;
    [[nodiscard]] bool IsEmpty() const { return Count() == 0; }
    [[nodiscard]] virtual bool IsFull() const = 0;
    virtual void Put(void* Item) = 0;
    // The item taken out; nullptr when empty.
    virtual void* Get() = 0;
    virtual void Clear() = 0;

    std::function<void(void* Item)> OnDispose;
};

class TNuvDynLIFOBuffer : public TNuvBuffer {
public:
    explicit TNuvDynLIFOBuffer(void* AOwner = nullptr) : TNuvBuffer(AOwner) {}
    ~TNuvDynLIFOBuffer() override;
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvDynLIFOBuffer"; }

    [[nodiscard]] int Count() const override { return FCount; }
    [[nodiscard]] bool IsFull() const override { return false; }
    void Put(void* Item) override;
    // The most recent item; nullptr when empty.
    void* Get() override;
    // The most recent item, left in place; nullptr when empty.
    [[nodiscard]] void* Peek() const;
    void Clear() override;

private:
    struct TNode {
        void* Item;
        TNode* Next;
    };
    TNode* FTop = nullptr;
    int FCount = 0;
};
