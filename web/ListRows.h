#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tarvona {

/// What a row of the page's work list says of itself, to the eye, the keys and a screen reader.
struct RowMarks
{
    int place = 0; // from 1; 0 for a row not yet marked
    int count = 0;
    bool selected = false;
    bool cursor = false; // the list's one stop in the Tab order
};

/// The row's attributes that say its marks (an attribute's name and value), as the page is made
/// with them and as the program writes them.
std::array<std::pair<std::string_view, std::string>, 4> RowAttributes(const RowMarks &marks);

/// A row's marks in the page's first state: in its place among the count, none selected, the
/// cursor on the first.
RowMarks FirstMarks(int row, int count);

} // namespace tarvona
