#pragma once
// Alphabetical order of names written in the interface languages: accented letters sort with
// their base letter ("Événements" among the E's, "Ärger" among the A's), without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The key a UTF-8 name sorts by: letters folded to lower-case ASCII (accents dropped, "ß" as
// "ss", "æ" as "ae", "œ" as "oe"); other characters kept as they are.
std::string alphabeticalKey(std::string_view name);

// The positions of `names` in that order, each key made once; names with the same key in their
// byte order.
std::vector<std::size_t> alphabeticalOrder(const std::vector<std::string>& names);

}  // namespace velorin
