#pragma once
// The gap-insertion sort of the result tables: the gap starts at half the count and is halved
// after each pass; within a pass an entry moves down while the one `gap` before it is strictly
// greater. Entries with equal keys keep the order in which they were appended, so that a table
// comes out the same on every computation.
#include <cstddef>
#include <utility>
#include <vector>

namespace velorin {

template <class T, class Key>
void gapSort(std::vector<T>& entries, Key key) {
  const std::size_t n = entries.size();
  for (std::size_t gap = n / 2; gap > 0; gap /= 2)
    for (std::size_t i = gap; i < n; ++i)
      for (std::size_t j = i; j >= gap && key(entries[j - gap]) > key(entries[j]); j -= gap)
        std::swap(entries[j - gap], entries[j]);
}

}  // namespace velorin
