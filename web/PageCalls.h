#pragma once

#include <cstddef>

// The page's side of the program (web/PageCalls.js): each function does one thing to the page
// or reads one thing from it. Elements are named by small numbers: a control's (PageControl)
// or a row's place in the work list; texts go as UTF-8, a pointer and a length.
extern "C" {
/// Finds the elements of the ids (each ended by a line break) and names each by its place
/// among them; gives the place of the first the page has none of, or -1.
int pageFind(const char *ids, std::size_t length);
/// Hands the page's events to the program (the functions TarvonaPage.cpp exports).
void pageListen(int list, int frame, int restart);
/// Has the program's tarvonaFocusLog called once the page is next drawn.
void pageOnNextFrame();
/// Has the program's tarvonaCatchUp called after the milliseconds; gives the timer's number.
int pageStartTimer(int milliseconds);
/// Stops the timer of that number.
void pageStopTimer(int timer);
/// Whether the style sheet supports the condition.
int pageStyleSupports(const char *condition, std::size_t length);
/// The viewport's width or height, by its name (innerWidth, innerHeight), in CSS pixels.
double pageViewport(const char *property, std::size_t length);
/// Places and scales the control by the style sheet's variables.
void pageFit(int control, double left, double top, double scale);
/// Marks the control busy or not for assistive technology.
void pageSetBusy(int control, int busy);
/// The number of the control that has the focus (the list's for one of its rows), or -1.
int pageFocused();
/// The row of the work list that has the focus; -1 when the list itself has it, -2 elsewhere.
int pageFocusedRow();
/// Gives the control the focus, or the work list's row when one is named, without scrolling.
void pageFocus(int control, int row);
/// Checks or unchecks the radio button, which raises no event.
void pageCheck(int control, int checked);
/// Whether the radio button is checked.
int pageChecked(int control);
/// Shows the text in the text area.
void pageSetText(int control, const char *text, std::size_t length);
/// Scrolls the text area to its end, and brings it into the page's view if asked.
void pageShowEnd(int control, int intoView);
/// Puts the message in the live region, as an element of its own in place of the one before.
void pageAnnounce(int control, const char *message, std::size_t length);
/// Replaces the work list's rows from the place on, as many as named, by rows of the texts
/// (each ended by a line break); a row taken away while it holds the focus stays until it moves.
void pageReplaceRows(int from, int count, const char *texts, std::size_t length);
/// Takes away the row gone from the work list that still held the focus.
void pageDropLeavingRow();
/// Writes an attribute of the work list's row (or, for -1, of the list): what it says of itself.
void pageMarkRow(int row, const char *name, std::size_t nameLength, const char *value, std::size_t valueLength);
/// Reads a property of the work list's row (or, for -1, of the list) that measures its layout,
/// by name (offsetTop, offsetHeight, scrollTop, clientHeight), in CSS pixels.
double pageListLayout(int row, const char *property, std::size_t length);
/// Scrolls the work list to the place, in CSS pixels from its top.
void pageScrollList(double top);
/// Sets the height of the work list's grid row in the control (the form), in CSS pixels; a
/// negative height gives it back to the style sheet.
void pageSetListTrack(int control, double height);
/// Shows the text over the control, for the eye alone, in place of what was shown there; an
/// empty text takes it away.
void pageShowOver(int control, const char *text, std::size_t length);
/// Shows the text inside the empty work list's box, as what the list tells on being entered; an
/// empty text takes it away.
void pageShowInList(const char *text, std::size_t length);
/// Writes the message to the console as an error, and shows the second to the pupil unless empty.
void pageReport(const char *message, std::size_t length, const char *shown, std::size_t shownLength);
}

namespace tarvona {

/// The page's controls, by the numbers the page's functions name them with.
enum PageControl : int {
    FormControl,
    StatusControl,
    ListControl,
    LogControl,
    FrameControl,
    RestartControl,
    FirstAuthorControl, // and the four after it
    HeadingControl = FirstAuthorControl + 5,
};

} // namespace tarvona
