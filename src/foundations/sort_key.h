#pragma once
// Alphabetical order of names written in the interface languages: accented letters sort with
// their base letter ("Événements" among the E's, "Ärger" among the A's), without regard to case.
#include <string>
#include <string_view>

namespace velorin {

// The key a UTF-8 name sorts by: letters folded to lower-case ASCII (accents dropped, "ß" as
// "ss", "æ" as "ae", "œ" as "oe"); other characters kept as they are.
std::string alphabeticalKey(std::string_view name);

// Whether `a` comes before `b` in that order; names with the same key keep their byte order.
bool alphabeticallyBefore(std::string_view a, std::string_view b);

}  // namespace velorin
