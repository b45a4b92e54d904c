#pragma once

#include "Form.h"
#include "HtmlControls.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tarvona {

/// The form Tarvona in a web page: the page's own controls (the author radio buttons, the
/// work list, the restart button and the log box) handing their events to the form, and a live
/// region that tells screen readers each verdict, hint and restart.
class TarvonaPage : private FormVoice
{
public:
    /// Finds the form's controls in the document, fills them and runs the start operation.
    TarvonaPage();
    TarvonaPage(const TarvonaPage &) = delete;
    TarvonaPage &operator=(const TarvonaPage &) = delete;
    TarvonaPage(TarvonaPage &&) = delete;
    TarvonaPage &operator=(TarvonaPage &&) = delete;
    ~TarvonaPage() override = default;

    /// A click or tap in the work list, on the row (-1: on none).
    void listClicked(int row);
    /// A key was pressed in the work list, as the list takes it (HtmlChoiceList), at the time
    /// in milliseconds; true when the browser must not handle it as well.
    bool listKeyDown(std::string_view key, double time);
    /// The focus entered the work list, or moved within it, to the row (HtmlChoiceList).
    void listFocused(int row);
    /// Moves the focus after the list's cursor now, if it was held back.
    void catchUp();
    /// A finger or the mouse went down: the focus goes where it points, no longer held back.
    void pointerDown();
    /// A key was pressed anywhere on the page: the focus catches up with the list's cursor.
    void keyPressed();
    /// A control (PageControl; the list's row where one is named) was clicked: by a pointer that
    /// went down on it, by a key, or by a screen reader, which sends the click alone.
    void clicked(int control, int row);
    /// The radio button of author index became the selected one.
    void authorChanged(int index);
    /// The restart button was pressed.
    void restartPressed();
    /// The viewport was resized or turned: the form is laid out anew.
    void viewportChanged();
    /// Gives the log box the focus, unless something else has it already.
    void focusLog();

private:
    void settleList();
    void fitToViewport() const;
    bool stopFocusTimer();
    void releaseFocus();
    void showHint(std::string_view hint);
    static void announce(const std::string &message);

    [[nodiscard]] bool tellsVerdictAtOnce() const override;
    void tell(const std::string &message) override;
    void tellThenRow(const std::string &message, bool answered) override;
    void showError(const std::string &reason) override;

    std::unique_ptr<HtmlChoiceList> m_workList;
    std::array<std::unique_ptr<HtmlAuthorChoice>, 5> m_authors;
    std::unique_ptr<HtmlTextBox> m_log;
    std::unique_ptr<Form> m_form;
    int m_focusTimer = -1;          // the focus's move after the cursor, while held back
    bool m_fitsByProgram = false;   // the style sheet cannot fit the form to the viewport
    bool m_pointerWentDown = false; // since the last click
    bool m_hintShown = false;       // a refused pick's hint over the list's heading
};

} // namespace tarvona
