#pragma once
// The storage of an edit's text: the scalar values and where each character starts.
//
// Typing happens at one place at a time, and the next key usually lands where the last one did.
// A flat array pays for every key with a move of everything after the caret (in a memo of a
// hundred thousand characters that is most of a key's cost), so both arrays keep a gap at the
// last edit point: an edit there only fills or widens the gap, and moving the edit point costs
// the distance moved, never the length of the text. A gap buffer rather than blocks because it
// keeps reading a plain index with one comparison, and everything the edit does between two
// edits is reading.
//
// Character starts are scalar offsets, and every start after an edit moves by what the edit
// changed. The starts after the gap are therefore kept relative to the end of the text: a
// change at the gap moves them all by changing that end alone.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

template <class T, bool EndRelative = false>
class TNuvGapBuffer {
public:
    // Read-only random access by index, enough for the standard searches.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = T;

        const_iterator() = default;
        const_iterator(const TNuvGapBuffer* B, std::size_t I) : FB(B), FI(difference_type(I)) {}
        T operator*() const { return (*FB)[std::size_t(FI)]; }
        T operator[](difference_type N) const { return (*FB)[std::size_t(FI + N)]; }
        const_iterator& operator++() { ++FI; return *this; }
        const_iterator operator++(int) { auto t = *this; ++FI; return t; }
        const_iterator& operator--() { --FI; return *this; }
        const_iterator operator--(int) { auto t = *this; --FI; return t; }
        const_iterator& operator+=(difference_type N) { FI += N; return *this; }
        const_iterator& operator-=(difference_type N) { FI -= N; return *this; }
        friend const_iterator operator+(const_iterator A, difference_type N) { return A += N; }
        friend const_iterator operator+(difference_type N, const_iterator A) { return A += N; }
        friend const_iterator operator-(const_iterator A, difference_type N) { return A -= N; }
        friend difference_type operator-(const const_iterator& A, const const_iterator& B) { return A.FI - B.FI; }
        friend bool operator==(const const_iterator& A, const const_iterator& B) { return A.FI == B.FI; }
        friend auto operator<=>(const const_iterator& A, const const_iterator& B) { return A.FI <=> B.FI; }

    private:
        const TNuvGapBuffer* FB = nullptr;
        difference_type FI = 0;
    };

    TNuvGapBuffer() = default;
    template <class Range>
    explicit TNuvGapBuffer(const Range& Values) { Assign(Values); }

    [[nodiscard]] std::size_t size() const { return FData.size() - FGapLen; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] T operator[](std::size_t I) const {
        if (I < FGapStart) return FData[I];
        if constexpr (EndRelative)
            return T(FData[I + FGapLen] + FEnd);
        else
            return FData[I + FGapLen];
    }
    [[nodiscard]] T back() const { return (*this)[size() - 1]; }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

    // With EndRelative, the value the stored ones after the gap are relative to (the text's
    // scalar count); set it together with every change of the text.
    void SetEnd(T Value) { FEnd = Value; }

    template <class Range>
    void Assign(const Range& Values) {
        FData.assign(std::begin(Values), std::end(Values));
        FGapStart = FData.size();
        FGapLen = 0;
    }

    // Replaces [Pos, Pos + Count) by the values; the gap stays after them, where the next
    // edit most likely is. With EndRelative, the values are absolute and the end is still the
    // old one here (the values that cross the gap are converted with it): SetEnd afterwards.
    template <class Range>
    void Replace(std::size_t Pos, std::size_t Count, const Range& With) {
        const std::size_t n = std::size(With);
        MoveGap(Pos);
        FGapLen += Count; // the removed values join the gap
        if (FGapLen < n) Grow(n);
        std::size_t i = FGapStart;
        for (const auto& v : With)
            FData[i++] = v;
        FGapStart += n;
        FGapLen -= n;
    }

    // Values [Pos, Pos + Count) as a contiguous string (for T a character type).
    [[nodiscard]] std::basic_string<T> Substr(std::size_t Pos, std::size_t Count) const {
        Pos = std::min(Pos, size());
        Count = std::min(Count, size() - Pos);
        std::basic_string<T> s;
        s.reserve(Count);
        const std::size_t a = std::min(Pos + Count, FGapStart);
        if (Pos < a) s.append(FData.data() + Pos, a - Pos);
        for (std::size_t i = std::max(Pos, FGapStart); i < Pos + Count; ++i)
            s.push_back((*this)[i]);
        return s;
    }
    [[nodiscard]] std::basic_string<T> Str() const { return Substr(0, size()); }
    // The values before and after the gap, as they are stored (for T a character type).
    [[nodiscard]] std::basic_string_view<T> Head() const { return {FData.data(), FGapStart}; }
    [[nodiscard]] std::basic_string_view<T> Tail() const {
        static_assert(!EndRelative);
        return {FData.data() + FGapStart + FGapLen, FData.size() - FGapStart - FGapLen};
    }
    [[nodiscard]] bool Equals(std::basic_string_view<T> S) const {
        return S.size() == size() && S.substr(0, FGapStart) == Head() && S.substr(FGapStart) == Tail();
    }
    void Truncate(std::size_t N) {
        if (N >= size()) return;
        MoveGap(N);
        FGapLen = FData.size() - FGapStart;
    }

private:
    void MoveGap(std::size_t Pos) {
        if (Pos < FGapStart) {
            // Values [Pos, FGapStart) move behind the gap.
            const std::size_t k = FGapStart - Pos;
            std::move_backward(FData.begin() + std::ptrdiff_t(Pos), FData.begin() + std::ptrdiff_t(FGapStart),
                               FData.begin() + std::ptrdiff_t(FGapStart + FGapLen));
            if constexpr (EndRelative)
                for (std::size_t i = Pos + FGapLen; i < Pos + FGapLen + k; ++i)
                    FData[i] -= FEnd;
            FGapStart = Pos;
        } else if (Pos > FGapStart) {
            // Values after the gap, up to Pos, move in front of it.
            const std::size_t k = Pos - FGapStart;
            const auto from = FData.begin() + std::ptrdiff_t(FGapStart + FGapLen);
            std::move(from, from + std::ptrdiff_t(k), FData.begin() + std::ptrdiff_t(FGapStart));
            if constexpr (EndRelative)
                for (std::size_t i = FGapStart; i < Pos; ++i)
                    FData[i] += FEnd;
            FGapStart = Pos;
        }
    }

    // Widens the gap to at least N, growing the storage geometrically so that a run of
    // insertions stays linear in what it inserts.
    void Grow(std::size_t N) {
        const std::size_t tail = FData.size() - FGapStart - FGapLen;
        const std::size_t newLen = std::max(N, std::max<std::size_t>(64, FData.size() / 2));
        std::vector<T> d(FGapStart + newLen + tail);
        std::copy(FData.begin(), FData.begin() + std::ptrdiff_t(FGapStart), d.begin());
        std::copy(FData.end() - std::ptrdiff_t(tail), FData.end(), d.end() - std::ptrdiff_t(tail));
        FData = std::move(d);
        FGapLen = newLen;
    }

    std::vector<T> FData;
    std::size_t FGapStart = 0;
    std::size_t FGapLen = 0;
    T FEnd{};
};
