#include "TarvonaPage.h"

#include "Bank.h"
#include "FormDesign.h"
#include "PageCalls.h"
#include "PageStyle.h"
#include "Statement.h"

#include <emscripten/em_macros.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvona {

namespace {

// The form's size in CSS pixels at scale 1.
constexpr double FormWidth = FormBox.width;
constexpr double FormHeight = FormBox.height;
// How long the focus waits before following the list's cursor after a pick that told
// something: long enough for a screen reader to take the message from the live region (Orca
// looks at it a tenth of a second after it changed) and to say it, as a new focus cuts short
// what a screen reader is saying; a message of 40 letters takes some two and a half seconds at
// a usual rate of speech. Nothing of it shows: the screen shows the pick's changes at once.
constexpr int HeldBackMilliseconds = 500;
constexpr int HeldBackPerLetter = 60;
constexpr int HeldBackAtMost = 3000;

// The ids of the page's controls, in the order of their numbers (PageControl).
constexpr std::array<std::string_view, 12> ControlIds = {"Tarvona", "Status", "List1_0", "Text1_0", "Frame1",
    "Command1_0", "Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4", "Label1_1"};

// Names the page's controls by their numbers, or says which the page has none of.
void findControls()
{
    std::string ids;
    for (const std::string_view id : ControlIds) {
        ids += id;
        ids += '\n';
    }
    if (const int missing = pageFind(ids.data(), ids.size()); missing != -1) {
        throw std::runtime_error(
            "the page has no element " + std::string(ControlIds.at(static_cast<std::size_t>(missing))));
    }
}

// The page's events reach the form through the functions the module exports, below.
TarvonaPage *page = nullptr;

} // namespace

TarvonaPage::TarvonaPage()
{
    findControls();
    // The page was made showing the form's first state, the bank's works in the list among it.
    std::vector<std::string> works;
    for (const BankEntry &entry : MasterEntries()) {
        works.emplace_back(entry.title);
    }
    m_workList = std::make_unique<HtmlChoiceList>(works);
    const std::array<std::string_view, 5> &names = AuthorNames();
    std::vector<AuthorChoice *> authors;
    for (std::size_t i = 0; i < m_authors.size(); ++i) {
        m_authors[i]
            = std::make_unique<HtmlAuthorChoice>(FirstAuthorControl + static_cast<int>(i), std::string(names[i]));
        authors.push_back(m_authors[i].get());
    }
    m_log = std::make_unique<HtmlTextBox>(AssignmentStatement());
    m_form = std::make_unique<Form>(*m_workList, std::move(authors), *m_log, static_cast<FormVoice &>(*this));
    m_workList->setClickListener([this] { m_form->workListClicked(); });

    // A browser that can divide lengths fits the form by its style sheet, before the page is
    // first laid out. Elsewhere the program fits it, which lays the page out at once.
    const std::string fitted = FittedByStyle();
    m_fitsByProgram = pageStyleSupports(fitted.data(), fitted.size()) == 0;
    if (m_fitsByProgram) {
        fitToViewport();
    }
    // The form's load event: the drill starts before the form takes its first click. It builds
    // the list's first state again, which the page shows already.
    m_form->load();
    m_workList->show();

    // Only now, with everything found that can be missing, does the page take its events: a
    // page that failed to start leaves nothing behind that would call it. A key meets the
    // focus where the list's cursor is; a finger or the mouse goes where it points, without the
    // focus passing through the list on its way; a turned phone or a resized window lays the
    // form out anew, and may change its layout.
    page = this;
    pageListen(ListControl, FrameControl, RestartControl);
    // The log box takes the focus as the page is first drawn, which lays it out then anyway:
    // focusing it from here would lay the page out before the document is even parsed to its end.
    pageOnNextFrame();
    pageSetBusy(FormControl, 0);
}

void TarvonaPage::focusLog()
{
    // The page is laid out for its first frame now in any case.
    m_workList->cutLastRowInView();
    // Unless the pupil was quicker: one who pressed on a row before the program started has
    // the list's cursor there.
    const int focused = pageFocused();
    if (focused == -1) {
        // Where the form is taller than the screen, the page stays at its top.
        pageFocus(LogControl, -1);
    } else if (focused == ListControl) {
        m_workList->focusEntered(pageFocusedRow());
    }
}

void TarvonaPage::listClicked(int row)
{
    m_workList->userClicked(row);
    settleList();
}

bool TarvonaPage::listKeyDown(std::string_view key, double time)
{
    const bool taken = m_workList->userPressedKey(key, time);
    settleList();
    return taken;
}

void TarvonaPage::listFocused(int row)
{
    m_workList->focusEntered(row);
}

bool TarvonaPage::stopFocusTimer()
{
    if (m_focusTimer == -1) {
        return false;
    }
    pageStopTimer(std::exchange(m_focusTimer, -1));
    return true;
}

void TarvonaPage::catchUp()
{
    if (stopFocusTimer()) {
        m_workList->focusCursor();
    }
}

void TarvonaPage::pointerDown()
{
    m_pointerWentDown = true;
    showHint({});
    releaseFocus();
}

void TarvonaPage::keyPressed()
{
    showHint({});
    catchUp();
}

void TarvonaPage::releaseFocus()
{
    // The focus is no longer held back to follow the cursor: it goes where the pupil points,
    // and a row gone from the list that still held it is taken away.
    if (stopFocusTimer()) {
        HtmlChoiceList::dropLeavingRow();
    }
}

void TarvonaPage::clicked(int control, int row)
{
    // A screen reader's double tap sends a click with no pointer down before it, which moves
    // no focus by itself: it does what a tap would, the focus going to the control clicked
    // (for an author, its radio button), no longer held back, before the control takes it.
    if (std::exchange(m_pointerWentDown, false) || control == -1) {
        return;
    }
    showHint({});
    if (pageFocused() == control && (control != ListControl || pageFocusedRow() == row)) {
        return;
    }
    releaseFocus();
    pageFocus(control, row);
}

void TarvonaPage::settleList()
{
    // What the event changed is shown at once, and the focus follows the list's cursor, unless
    // it waits for a message to be told first.
    m_workList->show();
    if (m_focusTimer == -1) {
        m_workList->focusCursor();
    }
}

void TarvonaPage::authorChanged(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_authors.size()) {
        return;
    }
    if (m_authors[static_cast<std::size_t>(index)]->Value()) {
        m_form->authorClicked(index);
    }
}

void TarvonaPage::restartPressed()
{
    m_form->restartClicked();
    settleList();
}

void TarvonaPage::viewportChanged()
{
    if (m_fitsByProgram) {
        fitToViewport();
    }
    // What was in view stays in view in the new layout: the list's cursor, and the log's
    // newest line, in boxes that may now be of another size, the list's last row cut anew.
    m_workList->cutLastRowInView();
    m_workList->keepCursorInView();
    m_log->keepNewestInView();
}

void TarvonaPage::fitToViewport() const
{
    const std::string_view widthName = "innerWidth";
    const std::string_view heightName = "innerHeight";
    const double width = pageViewport(widthName.data(), widthName.size());
    const double height = pageViewport(heightName.data(), heightName.size());
    const double scale = std::max(0.1, std::min(width / FormWidth, height / FormHeight));
    const double left = std::max(0.0, (width - FormWidth * scale) / 2);
    const double top = std::max(0.0, (height - FormHeight * scale) / 2);
    // The style sheet builds the transform from these.
    pageFit(FormControl, left, top, scale);
}

bool TarvonaPage::tellsVerdictAtOnce() const
{
    // Nothing of a pick reaches a screen reader before the page shows its changes: the live
    // region is written then, and the focus moves after the cursor only once it has been read.
    return false;
}

void TarvonaPage::tell(const std::string &message)
{
    // A restart's message, once the page shows the works back. Where the focus stayed in the
    // list (a tap moves it nowhere on some phones), it follows the cursor, back on the first row.
    m_workList->show();
    m_workList->focusCursor();
    announce(message);
}

void TarvonaPage::tellThenRow(const std::string &message, bool answered)
{
    // What a refused pick tells the ear, the eye is shown: its hint over the list's heading.
    showHint(answered ? std::string_view() : std::string_view(message));
    // The page shows the pick's changes at once; a screen reader hears the message in the live
    // region, then the row the cursor is on. Where the focus has to move to that row, it waits
    // until the message has been taken from the live region, as a new focus cuts short what a
    // screen reader is saying; where it stays, the row is told after the message.
    m_workList->show();
    if (m_workList->focusIsBehind() && !message.empty()) {
        // Each pick's message is held its full time (a key caught up with the one before).
        stopFocusTimer();
        announce(message);
        const auto letters
            = std::ranges::count_if(message, [](char c) { return (static_cast<unsigned char>(c) & 0xc0U) != 0x80; });
        const auto wait
            = std::min<std::ptrdiff_t>(HeldBackAtMost, HeldBackMilliseconds + (HeldBackPerLetter * letters));
        m_focusTimer = pageStartTimer(static_cast<int>(wait));
        return;
    }
    std::string told = message;
    if (const int row = m_workList->cursor(); !told.empty() && row != -1) {
        told += "\n" + m_workList->List(row);
    }
    if (!told.empty()) {
        announce(told);
    }
    m_workList->focusCursor();
}

void TarvonaPage::showError(const std::string &reason)
{
    const std::string logged = "Tarvona: " + reason;
    const std::string shown = ErrorMessage(reason);
    pageReport(logged.data(), logged.size(), shown.data(), shown.size());
}

void TarvonaPage::showHint(std::string_view hint)
{
    // For the eye alone: a screen reader hears the hint from the live region. The style sheet
    // takes it away after a while; the pupil's next key, tap or click takes it away at once.
    if (hint.empty() && !m_hintShown) {
        return;
    }
    m_hintShown = !hint.empty();
    pageShowOver(HeadingControl, hint.data(), hint.size());
}

void TarvonaPage::announce(const std::string &message)
{
    // Each telling is an element of its own, in place of the one before, so that even the same
    // message twice in a row is told twice, and so that every engine raises an accessibility
    // event for it: WebKit raises none for a text that replaces the region's text. The region
    // is a plain polite one, not a status line: Orca passes over a status line's changes while
    // the focus is on a list's row, and over changes that follow others of their kind closely,
    // but never over a plain live region's new element.
    pageAnnounce(StatusControl, message.data(), message.size());
}

} // namespace tarvona

// The page's events, as the page hands them over (web/PageCalls.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void tarvonaListClicked(int row)
{
    tarvona::page->listClicked(row);
}

// A key by its value: its character, or a name ("ArrowDown", "Tab") for a key that types none.
EMSCRIPTEN_KEEPALIVE int tarvonaListKeyDown(const char *key, double time)
{
    return tarvona::page->listKeyDown(key, time) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tarvonaListFocused(int row)
{
    tarvona::page->listFocused(row);
}

EMSCRIPTEN_KEEPALIVE void tarvonaCatchUp()
{
    tarvona::page->catchUp();
}

EMSCRIPTEN_KEEPALIVE void tarvonaKeyPressed()
{
    tarvona::page->keyPressed();
}

EMSCRIPTEN_KEEPALIVE void tarvonaPointerDown()
{
    tarvona::page->pointerDown();
}

EMSCRIPTEN_KEEPALIVE void tarvonaClicked(int control, int row)
{
    tarvona::page->clicked(control, row);
}

EMSCRIPTEN_KEEPALIVE void tarvonaAuthorChanged(int index)
{
    tarvona::page->authorChanged(index);
}

EMSCRIPTEN_KEEPALIVE void tarvonaRestartPressed()
{
    tarvona::page->restartPressed();
}

EMSCRIPTEN_KEEPALIVE void tarvonaViewportChanged()
{
    tarvona::page->viewportChanged();
}

EMSCRIPTEN_KEEPALIVE void tarvonaFocusLog()
{
    tarvona::page->focusLog();
}

} // extern "C"
