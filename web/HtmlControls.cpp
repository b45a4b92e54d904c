#include "HtmlControls.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

using emscripten::val;

namespace tarvona {

val pageText(const std::string &text)
{
    // A std::string would reach the page byte by byte, through JavaScript of emscripten's that
    // is still cold while the form starts; the browser's own decoder reads a C string at once.
    // The texts hold no NUL.
    return val::u8string(text.c_str());
}

namespace {

void setAttribute(const val &element, const char *name, const val &value)
{
    element.call<void>("setAttribute", val(name), value);
}

} // namespace

HtmlChoiceList::HtmlChoiceList(val listBox, const std::vector<std::string> &shown)
    : m_listBox(std::move(listBox)), m_document(val::global("document")), m_leaving(val::undefined())
{
    // The page was made showing these rows, each saying its place, the first with the cursor.
    // Their elements are taken from the page only when first needed, not while the form starts.
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        AddItem(shown[static_cast<std::size_t>(i)]);
        m_shown.push_back({.element = val::undefined(),
            .text = shown[static_cast<std::size_t>(i)],
            .place = i + 1,
            .count = count,
            .selected = false,
            .cursor = i == 0});
    }
}

void HtmlChoiceList::cleared()
{
    m_rebuilt = true;
}

void HtmlChoiceList::userClicked(const val &target)
{
    adoptShownElements();
    const val row = target.call<val>("closest", val("[role=option]"));
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (m_shown[i].element == row) {
            userSelect(static_cast<int>(i));
            return;
        }
    }
}

void HtmlChoiceList::focusEntered(const val &target)
{
    adoptShownElements();
    if (target == m_listBox) {
        // A click on the list's empty part: the focus goes on to the cursor's row.
        if (ListCount() > 0) {
            focusCursor();
        }
        return;
    }
    // A row that takes the focus (pressed on with the mouse) takes the cursor with it, so that
    // the keys move on from the row the pupil sees marked.
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (m_shown[i].element == target && static_cast<int>(i) != cursor() && static_cast<int>(i) < ListCount()) {
            moveCursor(static_cast<int>(i));
            show();
            return;
        }
    }
}

bool HtmlChoiceList::userPressedKey(const std::string &key, double time)
{
    m_keepInView = ListCount() > 0;
    return ListModel::userPressedKey(key, time, [this] { return rowsInView(); });
}

void HtmlChoiceList::show()
{
    // A list built anew shows its first rows; one built again as it was (the drill's start, over
    // the page's first state) is left as it is, unlaid out.
    if (showRows() && m_rebuilt) {
        m_listBox.set("scrollTop", 0);
    }
    m_rebuilt = false;
    const int count = ListCount();
    const int cursorRow = cursor();
    // The rows the page was made with are taken from it at their first change.
    const auto write = [this](const ShownRow &row, const char *name, const val &value) {
        adoptShownElements();
        setAttribute(row.element, name, value);
    };
    for (int i = 0; i < count; ++i) {
        ShownRow &row = m_shown[static_cast<std::size_t>(i)];
        const bool added = row.place == 0;
        if (row.place != i + 1) {
            row.place = i + 1;
            write(row, "aria-posinset", val(row.place));
        }
        if (row.count != count) {
            row.count = count;
            write(row, "aria-setsize", val(count));
        }
        // Every row says whether it is selected: a browser takes a focused row that says
        // nothing for the selected one.
        if (const bool selected = i == ListIndex(); added || row.selected != selected) {
            row.selected = selected;
            write(row, "aria-selected", val(selected ? "true" : "false"));
        }
        // The cursor's row is the list's one stop in the Tab order.
        if (const bool isCursor = i == cursorRow; added || row.cursor != isCursor) {
            row.cursor = isCursor;
            write(row, "tabindex", val(isCursor ? "0" : "-1"));
        }
    }
    // An empty list still takes the focus, itself.
    if (m_shownEmpty != (count == 0)) {
        m_shownEmpty = count == 0;
        setAttribute(m_listBox, "tabindex", val(m_shownEmpty ? "0" : "-1"));
    }
    // The cursor's row is kept in view while the pupil works in the list.
    if (cursorRow != m_shownCursor || m_keepInView) {
        keepCursorInView();
    }
    m_shownCursor = cursorRow;
    m_keepInView = false;
}

void HtmlChoiceList::keepCursorInView()
{
    const int row = cursor();
    if (row == -1 || !hasFocus()) {
        return;
    }
    const val element = m_shown[static_cast<std::size_t>(row)].element;
    const auto top = element["offsetTop"].as<double>();
    const auto bottom = top + element["offsetHeight"].as<double>();
    const auto scrolled = m_listBox["scrollTop"].as<double>();
    const auto height = m_listBox["clientHeight"].as<double>();
    if (top < scrolled) {
        m_listBox.set("scrollTop", top);
    } else if (bottom > scrolled + height) {
        m_listBox.set("scrollTop", bottom - height);
    }
}

int HtmlChoiceList::rowsInView()
{
    // The rows are all of a height in either layout (a title that wraps still fits its row).
    adoptShownElements();
    if (m_shown.empty()) {
        return 1;
    }
    const auto row = m_shown.front().element["offsetHeight"].as<double>();
    const auto height = m_listBox["clientHeight"].as<double>();
    return row > 0 ? static_cast<int>(height / row) : 1;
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
    adoptShownElements();
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < count - same && sameAtEnd < shownCount - same
        && m_shown[shownCount - 1 - sameAtEnd].text == rows[count - 1 - sameAtEnd]) {
        ++sameAtEnd;
    }
    const val focused = m_document["activeElement"];
    for (std::size_t i = same; i < shownCount - sameAtEnd; ++i) {
        const val &element = m_shown[i].element;
        if (element == focused) {
            // The row under the focus stays until the focus moves on (focusCursor), taking no
            // room: a focus that fell back to the document would be heard, and lose the keys.
            if (!m_leaving.isUndefined()) {
                m_leaving.call<void>("remove");
            }
            m_leaving = element;
            setAttribute(m_leaving, "class", val("leaving"));
            // No longer the list's stop in the Tab order, nor marked as its cursor.
            setAttribute(m_leaving, "tabindex", val("-1"));
        } else {
            element.call<void>("remove");
        }
    }
    const val before = sameAtEnd > 0 ? m_shown[shownCount - sameAtEnd].element : val::null();
    std::vector<ShownRow> added;
    for (std::size_t i = same; i < count - sameAtEnd; ++i) {
        val element = m_document.call<val>("createElement", val("div"));
        setAttribute(element, "role", val("option"));
        element.set("textContent", pageText(rows[i]));
        m_listBox.call<void>("insertBefore", element, before);
        added.push_back({.element = element, .text = rows[i]});
    }
    const auto at = m_shown.begin() + static_cast<std::ptrdiff_t>(same);
    m_shown.erase(at, m_shown.end() - static_cast<std::ptrdiff_t>(sameAtEnd));
    m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(same), added.begin(), added.end());
    return true;
}

bool HtmlChoiceList::hasFocus() const
{
    return m_listBox.call<bool>("contains", m_document["activeElement"]);
}

void HtmlChoiceList::adoptShownElements()
{
    if (!m_adopted) {
        m_adopted = true;
        const val children = m_listBox["children"];
        for (std::size_t i = 0; i < m_shown.size(); ++i) {
            m_shown[i].element = children[i];
        }
    }
}

val HtmlChoiceList::cursorElement()
{
    adoptShownElements();
    const int row = cursor();
    return row == -1 ? m_listBox : m_shown[static_cast<std::size_t>(row)].element;
}

bool HtmlChoiceList::focusIsBehind()
{
    return hasFocus() && !(m_document["activeElement"] == cursorElement());
}

void HtmlChoiceList::focusCursor()
{
    if (focusIsBehind()) {
        val options = val::object();
        options.set("preventScroll", true);
        cursorElement().call<void>("focus", options);
    }
    dropLeavingRow();
}

void HtmlChoiceList::dropLeavingRow()
{
    if (!m_leaving.isUndefined()) {
        m_leaving.call<void>("remove");
        m_leaving = val::undefined();
    }
}

HtmlAuthorChoice::HtmlAuthorChoice(val radio, std::string caption)
    : m_radio(std::move(radio)), m_caption(std::move(caption))
{
}

std::string HtmlAuthorChoice::Caption() const
{
    return m_caption;
}

bool HtmlAuthorChoice::Value() const
{
    return m_radio["checked"].as<bool>();
}

void HtmlAuthorChoice::SetValue(bool value)
{
    // Unlike a click, writing a radio button's state raises no event, and unchecking it leaves
    // its group with none checked.
    m_radio.set("checked", value);
}

HtmlTextBox::HtmlTextBox(val textArea, std::string text) : m_textArea(std::move(textArea)), m_text(std::move(text))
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
    show();
    keepNewestInView();
    // Where the page is taller than the screen, the box itself is brought into view too, so
    // that a pupil sees each verdict without scrolling to it.
    val options = val::object();
    options.set("block", val("nearest"));
    m_textArea.call<void>("scrollIntoView", options);
}

void HtmlTextBox::keepNewestInView()
{
    if (m_written) {
        m_textArea.set("scrollTop", m_textArea["scrollHeight"]);
    }
}

void HtmlTextBox::show()
{
    // A text area keeps LF alone (it would hand CR LF back as LF), so the exact text is kept
    // here and only its lines are shown.
    m_textArea.set("value", pageText(ShownLines(m_text)));
}

} // namespace tarvona
