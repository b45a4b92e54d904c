#pragma once

#include "Controls.h"
#include "ListModel.h"
#include "ListRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

/// A choice list over the page's own list box: an element of role listbox whose children are
/// its rows, elements of role option; the list's rules, shown by the page.
/// The list has one cursor, the row a key moves on from and Space picks: while the list has
/// the focus, the page's focus is on that row (or on the list itself when it is empty), the row
/// is marked on the screen and kept in view.
/// The focus moves from row to row itself (a roving tabindex), rather than staying on the list
/// with aria-activedescendant naming the row: every screen reader announces a focus moved to
/// an element, where aria-activedescendant has had gaps (VoiceOver on iOS among them).
/// `show` brings the page up to date with the rows, the selection and the cursor, and
/// `focusCursor` moves the focus after the cursor, which the page may do later.
class HtmlChoiceList : public ListModel
{
public:
    /// Adapts the page's list box, whose rows show the given texts, none selected, with the
    /// cursor on the first.
    explicit HtmlChoiceList(const std::vector<std::string> &shown = {});

    /// The user clicked or tapped in the list, on the row (-1: on none).
    void userClicked(int row);
    /// The page's focus entered the list, at the row (-1: the list itself; -2: a row gone).
    void focusEntered(int row);
    /// The user pressed a key in the list (as ListModel takes it) at the time in milliseconds;
    /// true when the browser must not handle it as well.
    bool userPressedKey(std::string_view key, double time);

    /// Shows the rows, the selection and the cursor as they are now.
    void show();
    /// True when the page's focus is in the list but not where the cursor is.
    [[nodiscard]] bool focusIsBehind() const;
    /// Moves the page's focus to the cursor, if the focus is in the list.
    void focusCursor();
    /// Scrolls the list so that the cursor's row is in view.
    void keepCursorInView();
    /// Sizes the list so that, where it holds more rows than it shows, the last row in view is
    /// cut about in half, and a pupil sees that the list goes on.
    void cutLastRowInView();
    /// Takes away a row gone from the list that still held the focus, leaving the focus to go
    /// where the user points.
    static void dropLeavingRow();

private:
    // A row as the page shows it: what it says.
    struct ShownRow
    {
        std::string text;
        RowMarks marks;
    };

    void cleared() override;
    [[nodiscard]] int rowsInView() const;
    bool showRows();
    [[nodiscard]] static bool hasFocus();

    std::vector<ShownRow> m_shown;
    int m_shownCursor = 0;     // the cursor as last kept in view
    bool m_shownEmpty = false; // the list box itself takes the focus
    bool m_rebuilt = false;    // cleared since last shown
    bool m_keepInView = false; // the user moved in the list: its cursor is brought into view
};

/// An author choice over a radio button of a group. Writing Value never reports a click, and
/// writing it false really deselects the button, leaving the group with none selected.
class HtmlAuthorChoice : public AuthorChoice
{
public:
    /// Adapts the radio button of that control number, with the caption shown beside it.
    HtmlAuthorChoice(int control, std::string caption);

    [[nodiscard]] std::string Caption() const override;
    [[nodiscard]] bool Value() const override;
    void SetValue(bool value) override;

private:
    int m_control;
    std::string m_caption;
};

/// A log box over the page's read-only `textarea`. It gives back exactly the text last written,
/// CR LF line breaks included (the element itself keeps only LF), and keeps the newest line in
/// view, on the page as in the box.
class HtmlTextBox : public TextBox
{
public:
    /// Adapts the page's text area, which shows the given text already (the page is made with it).
    explicit HtmlTextBox(std::string text);

    [[nodiscard]] std::string Text() const override;
    void SetText(const std::string &text) override;
    /// Scrolls the box to its newest line, once the program has written the text.
    void keepNewestInView() const;

private:
    std::string m_text;
    bool m_written = false; // the first text is read from its top
};

} // namespace tarvona
