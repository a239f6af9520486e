#pragma once
// The order of sorting a range: numbers by value first, then other texts
// byte by byte (case-sensitive, a prefix first), then empty keys; descending
// is the exact reverse, and equal keys keep their order both ways. A text
// that looks like a number but reads as none ("1e") is a text.
#include <string_view>
#include <vector>

namespace tabulon {

struct TSortKey {
    int kind;  // 0 number, 1 text, 2 empty
    double number;
    std::string_view text;
};

TSortKey MakeSortKey(std::string_view value);
bool SortsBefore(const TSortKey& a, const TSortKey& b);
// Positions of the keys in sorted order (a stable sort).
std::vector<int> SortOrder(const std::vector<TSortKey>& keys, bool ascending);

}  // namespace tabulon
