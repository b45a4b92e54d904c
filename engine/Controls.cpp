#include "Controls.h"

#include <stdexcept>
#include <string>

namespace tarvona {

// Every kind of list refuses a missing row with the same words, so an error reads the same
// whichever list raised it.
void ChoiceList::checkRow(int i, const char *operation) const
{
    if (i < 0 || i >= ListCount()) {
        throw std::out_of_range(std::string(operation) + ": row " + std::to_string(i) + " is outside a list of "
            + std::to_string(ListCount()) + " rows");
    }
}

std::string ShownLines(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            shown += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace tarvona
