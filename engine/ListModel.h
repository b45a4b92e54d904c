#pragma once

#include "Controls.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

/// The rules of a choice list, whatever draws it: its rows, its selection and its cursor, the
/// row a key moves on from. Every change of the selection is reported to the click listener,
/// the user's and the program's own (writing ListIndex, removing the selected row, clearing),
/// while the change is under way, so a listener that changes the list again runs nested.
/// A list that draws itself learns of each change from the hooks, before it is reported.
class ListModel : public ChoiceList
{
public:
    /// Sets the function called after each change of the selection (none by default).
    void setClickListener(std::function<void()> listener);

    void Clear() final;
    void AddItem(const std::string &text) final;
    [[nodiscard]] int ListCount() const final;
    [[nodiscard]] std::string List(int i) const final;
    [[nodiscard]] int ListIndex() const final;
    void SetListIndex(int i) final;
    void RemoveItem(int i) final;

    /// All rows in order.
    [[nodiscard]] const std::vector<std::string> &rows() const { return m_rows; }
    /// Row of the cursor, or -1 when the list is empty.
    [[nodiscard]] int cursor() const;

    /// The user selected the row (-1: took the selection away): the cursor goes with it.
    void userSelect(int row);
    /// The user put the cursor on the row without picking it.
    void moveCursor(int row);
    /// The user pressed the key (its character, or a name such as "ArrowDown") at the time
    /// in milliseconds, as a list box takes it: each key that moves the cursor picks the row it
    /// lands on; Space picks the cursor's row; letters find a row by its title. rowsInView
    /// tells how many rows the list shows, for the page keys. True when the key was the list's.
    bool userPressedKey(std::string_view key, double time, const std::function<int()> &rowsInView);

protected:
    /// Every row was removed.
    virtual void cleared() { }
    /// A row was appended.
    virtual void added(int /*row*/) { }
    /// A row was removed; the rows after it have moved up.
    virtual void removed(int /*row*/) { }
    /// The program wrote the selection (or took it away with the row it was on).
    virtual void selectionWritten(int /*row*/) { }

private:
    bool typeAhead(std::string_view key, double time);
    void reportIfChanged();

    std::vector<std::string> m_rows;
    std::function<void()> m_clickListener;
    int m_selected = -1;  // the selection
    int m_reported = -1;  // the selection as last reported
    int m_cursor = 0;     // the row a key moves on from
    std::string m_typed;  // the letters typed to find a row, small
    double m_typedAt = 0; // when the last of them was typed
};

} // namespace tarvona
