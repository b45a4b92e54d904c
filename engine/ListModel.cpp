#include "ListModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tarvona {

namespace {

// Letters typed within this time of each other find a row together.
constexpr double TypeAheadMilliseconds = 1000;

// The bytes of the UTF-8 sequence that starts with this byte (1 for a byte that starts none).
std::size_t sequenceLength(char first)
{
    const auto byte = static_cast<unsigned char>(first);
    if (byte >= 0xf0 && byte < 0xf8) {
        return 4;
    }
    if (byte >= 0xe0) {
        return byte < 0xf0 ? 3 : 1;
    }
    return byte >= 0xc0 ? 2 : 1;
}

// The text with its capitals made small, so that typed letters find titles whatever their
// case: Latin and Cyrillic letters, in UTF-8; everything else stays as it is.
std::string folded(std::string_view text)
{
    std::string small(text);
    for (std::size_t i = 0; i < small.size(); ++i) {
        const auto byte = static_cast<unsigned char>(small[i]);
        if (byte >= 'A' && byte <= 'Z') {
            small[i] = static_cast<char>(byte + 0x20);
        } else if (byte == 0xd0 && i + 1 < small.size()) {
            // U+0400 to U+042F: the capitals, whose small letters are U+0430 to U+045F.
            const auto next = static_cast<unsigned char>(small[i + 1]);
            if (next >= 0x90 && next <= 0x9f) {
                small[i + 1] = static_cast<char>(next + 0x20);
            } else if (next >= 0xa0 && next <= 0xaf) {
                small[i] = static_cast<char>(0xd1);
                small[i + 1] = static_cast<char>(next - 0x20);
            } else if (next >= 0x80 && next <= 0x8f) {
                small[i] = static_cast<char>(0xd1);
                small[i + 1] = static_cast<char>(next + 0x10);
            }
            ++i;
        }
    }
    return small;
}

} // namespace

void ListModel::setClickListener(std::function<void()> listener)
{
    m_clickListener = std::move(listener);
}

void ListModel::Clear()
{
    m_rows.clear();
    m_selected = -1;
    m_cursor = 0;
    m_typed.clear();
    cleared();
    selectionWritten(-1);
    reportIfChanged();
}

void ListModel::AddItem(const std::string &text)
{
    m_rows.push_back(text);
    added(ListCount() - 1);
}

int ListModel::ListCount() const
{
    return static_cast<int>(m_rows.size());
}

std::string ListModel::List(int i) const
{
    checkRow(i, "List");
    return m_rows[static_cast<std::size_t>(i)];
}

int ListModel::ListIndex() const
{
    return m_selected;
}

void ListModel::SetListIndex(int i)
{
    // The cursor goes with a row the program selects, and stays where it is when the program
    // takes the selection away: a pupil at the keyboard keeps their place.
    if (i != -1) {
        checkRow(i, "ListIndex");
        m_cursor = i;
    }
    m_selected = i;
    selectionWritten(i);
    reportIfChanged();
}

void ListModel::RemoveItem(int i)
{
    checkRow(i, "RemoveItem");
    m_rows.erase(m_rows.begin() + i);
    // The cursor stays in its place, which is now the next row's, and never below the last.
    if (m_cursor > i || m_cursor >= ListCount()) {
        m_cursor = std::max(0, m_cursor - 1);
    }
    removed(i);
    if (m_selected == i) {
        // The selected row is gone, and with it the selection.
        m_selected = -1;
        selectionWritten(-1);
    } else if (m_selected > i) {
        // The same row stays selected one place higher up: the selection did not change.
        --m_selected;
        --m_reported;
    }
    reportIfChanged();
}

int ListModel::cursor() const
{
    return ListCount() == 0 ? -1 : std::min(m_cursor, ListCount() - 1);
}

void ListModel::userSelect(int row)
{
    if (row != -1) {
        checkRow(row, "ListIndex");
        m_cursor = row;
    }
    m_selected = row;
    reportIfChanged();
}

void ListModel::moveCursor(int row)
{
    checkRow(row, "cursor");
    m_cursor = row;
}

bool ListModel::userPressedKey(std::string_view key, double time, const std::function<int()> &rowsInView)
{
    const int count = ListCount();
    if (count == 0) {
        return false;
    }
    // Page Up and Page Down move by one row less than the list shows, so that the row the
    // cursor leaves stays in view.
    const auto page = [&rowsInView] { return std::max(1, rowsInView() - 1); };
    int row = 0;
    if (key == "ArrowDown") {
        row = cursor() + 1;
    } else if (key == "ArrowUp") {
        row = cursor() - 1;
    } else if (key == "PageDown") {
        row = cursor() + page();
    } else if (key == "PageUp") {
        row = cursor() - page();
    } else if (key == "Home") {
        row = 0;
    } else if (key == "End") {
        row = count - 1;
    } else if (key == " ") {
        m_typed.clear();
        userSelect(cursor());
        return true;
    } else {
        return typeAhead(key, time);
    }
    m_typed.clear();
    // A key that cannot move the cursor (Up on the first row, End on the last) picks nothing.
    row = std::clamp(row, 0, count - 1);
    if (row != cursor()) {
        userSelect(row);
    }
    return true;
}

bool ListModel::typeAhead(std::string_view key, double time)
{
    // A key's value is its character, or a name ("Tab", "Shift") for a key that types none.
    if (key.empty() || sequenceLength(key.front()) != key.size() || static_cast<unsigned char>(key.front()) < ' ') {
        return false;
    }
    if (time - m_typedAt >= TypeAheadMilliseconds) {
        m_typed.clear();
    }
    m_typedAt = time;
    const std::string letter = folded(key);
    m_typed += letter;
    // The same letter again goes on to the next title that starts with it; letters that spell
    // more of a title find the first from the cursor on that starts so.
    bool repeated = true;
    for (std::size_t at = 0; at < m_typed.size(); at += letter.size()) {
        repeated = repeated && m_typed.compare(at, letter.size(), letter) == 0;
    }
    const std::string_view sought = repeated ? std::string_view(letter) : std::string_view(m_typed);
    const int count = ListCount();
    const int from = repeated ? cursor() + 1 : cursor();
    for (int k = 0; k < count; ++k) {
        const int row = (from + k) % count;
        if (folded(m_rows[static_cast<std::size_t>(row)]).starts_with(sought)) {
            if (row != cursor()) {
                userSelect(row);
            }
            break;
        }
    }
    return true;
}

void ListModel::reportIfChanged()
{
    if (m_selected != m_reported) {
        m_reported = m_selected;
        if (m_clickListener) {
            m_clickListener();
        }
    }
}

} // namespace tarvona
