#include "ListRows.h"

namespace tarvona {

std::array<std::pair<std::string_view, std::string>, 4> RowAttributes(const RowMarks &marks)
{
    // Every row says whether it is selected: a browser takes a focused row that says nothing
    // for the selected one.
    return {{
        {"aria-posinset", std::to_string(marks.place)},
        {"aria-setsize", std::to_string(marks.count)},
        {"aria-selected", marks.selected ? "true" : "false"},
        {"tabindex", marks.cursor ? "0" : "-1"},
    }};
}

RowMarks FirstMarks(int row, int count)
{
    return {.place = row + 1, .count = count, .selected = false, .cursor = row == 0};
}

} // namespace tarvona
