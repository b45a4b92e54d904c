#include "HtmlControls.h"

#include "PageCalls.h"

#include "Form.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tarvona {

namespace {

// Writes what the row (or, for row -1, the list) says of itself.
void mark(int row, std::string_view attribute, std::string_view value)
{
    pageMarkRow(row, attribute.data(), attribute.size(), value.data(), value.size());
}

// A number of the row's (or, for row -1, the list's) layout, in CSS pixels.
double layout(int row, std::string_view property)
{
    return pageListLayout(row, property.data(), property.size());
}

} // namespace

HtmlChoiceList::HtmlChoiceList(const std::vector<std::string> &shown)
{
    // The page was made showing these rows, in their first state.
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        AddItem(shown[static_cast<std::size_t>(i)]);
        m_shown.push_back({.text = shown[static_cast<std::size_t>(i)], .marks = FirstMarks(i, count)});
    }
}

void HtmlChoiceList::cleared()
{
    m_rebuilt = true;
}

void HtmlChoiceList::userClicked(int row)
{
    if (row >= 0 && row < static_cast<int>(m_shown.size())) {
        userSelect(row);
    }
}

void HtmlChoiceList::focusEntered(int row)
{
    if (row == -1) {
        // A click on the list's empty part: the focus goes on to the cursor's row.
        if (ListCount() > 0) {
            focusCursor();
        }
        return;
    }
    // A row that takes the focus (pressed on with the mouse) takes the cursor with it, so that
    // the keys move on from the row the pupil sees marked.
    if (row >= 0 && row < ListCount() && row < static_cast<int>(m_shown.size()) && row != cursor()) {
        moveCursor(row);
        show();
    }
}

bool HtmlChoiceList::userPressedKey(std::string_view key, double time)
{
    m_keepInView = ListCount() > 0;
    return ListModel::userPressedKey(key, time, [this] { return rowsInView(); });
}

void HtmlChoiceList::show()
{
    // A list built anew shows its first rows; one built again as it was (the drill's start, over
    // the page's first state) is left as it is, unlaid out.
    const bool rowsChanged = showRows();
    if (rowsChanged && m_rebuilt) {
        pageScrollList(0);
    }
    m_rebuilt = false;
    const int count = ListCount();
    const int cursorRow = cursor();
    for (int i = 0; i < count; ++i) {
        RowMarks &shownMarks = m_shown[static_cast<std::size_t>(i)].marks;
        const RowMarks marks {.place = i + 1, .count = count, .selected = i == ListIndex(), .cursor = i == cursorRow};
        // A row just added says nothing yet; one shown before, only what has changed.
        const bool added = shownMarks.place == 0;
        const auto before = RowAttributes(shownMarks);
        const auto now = RowAttributes(marks);
        for (std::size_t k = 0; k < now.size(); ++k) {
            if (added || now.at(k).second != before.at(k).second) {
                mark(i, now.at(k).first, now.at(k).second);
            }
        }
        shownMarks = marks;
    }
    // An empty list still takes the focus, itself, and says in its box that every work is
    // answered and how to have them back.
    if (m_shownEmpty != (count == 0)) {
        m_shownEmpty = count == 0;
        mark(-1, "tabindex", m_shownEmpty ? "0" : "-1");
        const std::string_view words = m_shownEmpty ? texts::AllAnswered : std::string_view();
        pageShowInList(words.data(), words.size());
    }
    // Fewer rows may all fit the list's box, more may need their last one cut.
    if (rowsChanged) {
        cutLastRowInView();
    }
    // The cursor's row is kept in view while the pupil works in the list.
    if ((cursorRow != m_shownCursor || m_keepInView) && hasFocus()) {
        keepCursorInView();
    }
    m_shownCursor = cursorRow;
    m_keepInView = false;
}

void HtmlChoiceList::keepCursorInView()
{
    const int row = cursor();
    if (row == -1) {
        return;
    }
    const double top = layout(row, "offsetTop");
    const double bottom = top + layout(row, "offsetHeight");
    const double scrolled = layout(-1, "scrollTop");
    const double height = layout(-1, "clientHeight");
    if (top < scrolled) {
        pageScrollList(top);
    } else if (bottom > scrolled + height) {
        pageScrollList(bottom - height);
    }
}

void HtmlChoiceList::cutLastRowInView()
{
    // Phones draw a list's scroll bar only while it scrolls: a row cut about in half at the
    // list's bottom edge is what shows that there is more. A third of a row is too little to be
    // seen as one, more than 0.6 looks like a whole row. The list is measured as the style sheet
    // makes it and, where its last row is cut otherwise, made as high as the whole rows that fit
    // and half a row; the room left goes to the log.
    pageSetListTrack(FormControl, -1);
    const double row = ListCount() > 0 ? layout(0, "offsetHeight") : 0;
    const double height = layout(-1, "clientHeight");
    if (row <= 0 || ListCount() * row <= height) {
        return;
    }
    const double inView = height / row;
    const double cut = inView - std::floor(inView);
    if ((cut >= 1.0 / 3 && cut <= 0.6) || inView < 1.5) {
        return;
    }
    const double borders = layout(-1, "offsetHeight") - height;
    pageSetListTrack(FormControl, ((std::floor(inView - 0.5) + 0.5) * row) + borders);
}

int HtmlChoiceList::rowsInView() const
{
    // The rows are all of a height in either layout (a title that wraps still fits its row).
    if (m_shown.empty()) {
        return 1;
    }
    const double row = layout(0, "offsetHeight");
    return row > 0 ? static_cast<int>(layout(-1, "clientHeight") / row) : 1;
}

bool HtmlChoiceList::showRows()
{
    const std::vector<std::string> &rows = this->rows();
    const std::size_t count = rows.size();
    const std::size_t shownCount = m_shown.size();
    std::size_t same = 0; // rows at the start that are shown already
    while (same < count && same < shownCount && m_shown[same].text == rows[same]) {
        ++same;
    }
    if (same == count && same == shownCount) {
        return false;
    }
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < count - same && sameAtEnd < shownCount - same
        && m_shown[shownCount - 1 - sameAtEnd].text == rows[count - 1 - sameAtEnd]) {
        ++sameAtEnd;
    }
    std::string texts;
    std::vector<ShownRow> added;
    for (std::size_t i = same; i < count - sameAtEnd; ++i) {
        texts += rows[i] + '\n';
        added.push_back({.text = rows[i], .marks = {}});
    }
    pageReplaceRows(
        static_cast<int>(same), static_cast<int>(shownCount - sameAtEnd - same), texts.data(), texts.size());
    const auto at = m_shown.begin() + static_cast<std::ptrdiff_t>(same);
    m_shown.erase(at, m_shown.end() - static_cast<std::ptrdiff_t>(sameAtEnd));
    m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(same), added.begin(), added.end());
    return true;
}

bool HtmlChoiceList::hasFocus()
{
    return pageFocused() == ListControl;
}

bool HtmlChoiceList::focusIsBehind() const
{
    return hasFocus() && pageFocusedRow() != cursor();
}

void HtmlChoiceList::focusCursor()
{
    if (focusIsBehind()) {
        pageFocus(ListControl, cursor());
    }
    dropLeavingRow();
}

void HtmlChoiceList::dropLeavingRow()
{
    pageDropLeavingRow();
}

HtmlAuthorChoice::HtmlAuthorChoice(int control, std::string caption) : m_control(control), m_caption(std::move(caption))
{
}

std::string HtmlAuthorChoice::Caption() const
{
    return m_caption;
}

bool HtmlAuthorChoice::Value() const
{
    return pageChecked(m_control) != 0;
}

void HtmlAuthorChoice::SetValue(bool value)
{
    // Unlike a click, writing a radio button's state raises no event, and unchecking it leaves
    // its group with none checked.
    pageCheck(m_control, value ? 1 : 0);
}

HtmlTextBox::HtmlTextBox(std::string text) : m_text(std::move(text))
{
    // Shown from the page's first tag, the first text is read from its top, where the caret
    // of a text area that was never written is; only later writes jump to the newest line.
}

std::string HtmlTextBox::Text() const
{
    return m_text;
}

void HtmlTextBox::SetText(const std::string &text)
{
    m_text = text;
    m_written = true;
    // A text area keeps LF alone (it would hand CR LF back as LF), so the exact text is kept
    // here and only its lines are shown.
    const std::string shown = ShownLines(m_text);
    pageSetText(LogControl, shown.data(), shown.size());
    // Where the page is taller than the screen, the box itself is brought into view too, so
    // that a pupil sees each verdict without scrolling to it.
    pageShowEnd(LogControl, 1);
}

void HtmlTextBox::keepNewestInView() const
{
    if (m_written) {
        pageShowEnd(LogControl, 0);
    }
}

} // namespace tarvona
