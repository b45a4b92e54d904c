#include "PageStyle.h"

#include "FormDesign.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace tarvona {

namespace {

// The frame's border: the author choices are placed inside it, from its padding box.
constexpr int FrameBorder = 1;

// The form laid out for fingers: the same controls, texts and colours at scale 1, stacked in
// a portrait viewport, side by side in a landscape one, so that nothing is shrunk below what a
// fingertip can hit or an eye can read on a phone.
// Its text is the form's 16 pixels, or the reader's own default size where that is larger, and
// every length that goes with the text is given for 16 pixels and grows with it (em).
constexpr int FontPixels = FontPoints * 4 / 3;
// Every target a finger taps (an author's whole row, a work's row, the restart button) is at
// least this high and wide: the size Apple's and Android's guidelines and WCAG's enhanced
// level ask for.
constexpr int FingerTarget = 44;
// The room between controls, and between the author rows, so that targets never touch.
constexpr int FingerGap = 4;
constexpr int FingerAuthorGap = 2;
// The room between the work list and the restart button: a finger that slips off the list's
// last row lands on nothing, never on the button that wipes the game.
constexpr int SlipGap = 16;
// A line of text: the form's font with a little leading, so that a title that wraps still
// fits a row of one target's height.
constexpr int FingerLine = 20;
// The frame's caption, above the author rows, and a radio button's circle.
constexpr int FingerLegend = 22;
constexpr int FingerRadio = 20;
static_assert(FontPixels >= 16 && 2 * FingerLine <= FingerTarget - 4, "text a phone can read, two lines a row");
// A control's one-pixel border, top and bottom, and the log box's padding.
constexpr int Borders = 2;
constexpr int LogPadding = 2;
// The list takes four times the room the log does: in a portrait phone's screen of 360 x 640
// it shows four rows and part of the fifth, from 360 x 600 on at least three and part of the
// fourth (the program cuts the last row in view, so that a pupil sees that the list goes on:
// TarvonaPage), with the log box's last two lines; in a lower one, the authors take two
// columns and the list two rows, so that the whole form still fits.
constexpr int ListShare = 4;
constexpr int ListRowsAtLeast = 3;
constexpr int ShortListRows = 2;
constexpr int LogLines = 2;
constexpr int ShortScreen = 560;
// The authors' two columns need this width for their names, and the three columns side by side
// this width for the whole words of the titles and verdicts; a tablet's portrait screen shows
// the form as a column no wider than this, a landscape one as three columns no wider than this.
constexpr int TwoColumnsLeast = 320;
constexpr int SideBySideLeast = 512;
constexpr int PortraitMostWidth = 640;
constexpr int LandscapeMostWidth = 1024;

// A length in ten-thousandths of an em.
std::string ems(int tenThousandths)
{
    std::string fraction = std::to_string(tenThousandths % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return std::to_string(tenThousandths / 10000) + (fraction.empty() ? "" : "." + fraction) + "em";
}

// A length of the text's size: the pixels it takes at 16-pixel text, in em (which a media
// condition measures against the reader's default size, a rule against the form's text).
std::string em(int pixels)
{
    return ems(pixels * 10000 / FontPixels);
}

// Just under that length, for a media condition's upper bound.
std::string below(int pixels)
{
    return ems((pixels * 10000 / FontPixels) - 1);
}

std::string px(int value)
{
    return std::to_string(value) + "px";
}

std::string rgb(const Colour &colour)
{
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", "
        + std::to_string(colour.blue) + ")";
}

std::string placed(const Box &box)
{
    return "left: " + px(box.left) + "; top: " + px(box.top) + "; width: " + px(box.width)
        + "; height: " + px(box.height) + ";";
}

// The text with each "{name}" in it replaced by its value.
std::string filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    for (const auto &[name, value] : values) {
        const std::string token = "{" + std::string(name) + "}";
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

} // namespace

std::string FingerStyleSheet()
{
    // The page scrolls only where the form does not fit after all (a larger text, a window
    // zoomed in); the program then brings the log's newest line into view after each answer.
    // Every control stands in the grid's flow at its natural size; the list stays a positioned
    // box, as its rows' places are measured from it, and takes the room its grid row has, not
    // the room its rows would take: it asks for no height of its own and fills its row. The
    // program may set the row's height itself (--list), so that the list's last row in view is
    // cut (TarvonaPage). Titles, names and headings wrap between their words.
    // In a lower screen (a small phone, a browser with its bars) the authors take two columns,
    // each column's rows in order, and the list fewer rows. Held sideways and wide enough for
    // three columns of whole words, the authors, the list and the log stand side by side under
    // the title, the restart button under the list, as in the window.
    // The picked author's row is framed as well as its circle filled, a mark that reads at a
    // glance on a phone.
    // Each rule here is one the oldest browsers the page runs in know (Safari 11, Chrome 57),
    // or has a fallback before it (100vh before 100dvh, 16px before max()). The author rows'
    // grid is a box inside the frame, as a fieldset can be a grid only from Chrome 86 and
    // Safari 14.1 on.
    const std::string css = R"css(@media {finger} {
html, body { height: auto; overflow: visible; }
#{form} {
  position: relative; transform: none; box-sizing: border-box; width: auto;
  height: 100vh; height: 100dvh; min-height: min-content; max-width: {portraitWidth}; margin: 0 auto; padding: {padding};
  overflow: visible; display: grid; grid-gap: {gap}; grid-template-columns: minmax(0, 1fr);
  grid-template-rows: auto auto auto var(--list, minmax({list}, {listShare}fr)) auto minmax({log}, 1fr);
  grid-template-areas: "title" "authors" "heading" "list" "restart" "log";
  font-size: {font}; font-size: max({font}, 1rem); -webkit-text-size-adjust: auto; text-size-adjust: auto;
}
#{form} > *, #Frame1 label { position: relative; left: auto; top: auto; width: auto; height: auto; line-height: {line}; }
#Label1_0 { grid-area: title; } #Frame1 { grid-area: authors; } #Label1_1 { grid-area: heading; }
#List1_0 { grid-area: list; height: 0; min-height: 100%; } #Command1_0 { grid-area: restart; } #Text1_0 { grid-area: log; }
h1, h2 { white-space: normal; padding: 2px {gap}; }
#Frame1 { padding: {legend} {gap} {authorGap}; }
#Frame1 > div { display: grid; grid-auto-rows: minmax({target}, auto); align-content: start; grid-gap: {authorGap}; }
#Frame1 legend { padding-left: {padding}; line-height: {legend}; }
#Frame1 label { padding: 0 8px; }
#Frame1 input { width: {radio}; height: {radio}; margin-right: 8px; }
#Frame1 input:checked + span::before {
  content: ""; position: absolute; left: 0; top: 0; right: 0; bottom: 0; border: 2px solid #000; pointer-events: none;
}
#List1_0 [role="option"] {
  display: flex; align-items: center; height: auto; min-height: {target}; padding: 2px 8px; white-space: normal;
}
#List1_0 .leaving { height: 0; min-height: 0; padding: 0; }
#Command1_0 { justify-self: center; width: 15em; max-width: 100%; min-height: {target}; margin-top: {slip}; }
@media (orientation: portrait) and (max-height: {short}) and (min-width: {twoColumns}),
  (max-width: {sideBySideBelow}) and (max-height: {short}) and (min-width: {twoColumns}) {
  #{form} { grid-template-rows: auto auto auto var(--list, minmax({shortList}, {listShare}fr)) auto minmax({log}, 1fr); }
  #Frame1 > div { grid-template-columns: 1fr 1fr; grid-template-rows: repeat(3, {target}); grid-auto-flow: column; }
}
@media (orientation: landscape) and (min-width: {sideBySide}) {
  #{form} {
    max-width: {landscapeWidth};
    grid-template-columns: minmax(8.5em, 1fr) minmax(0, 1.6fr) minmax(0, 1.4fr);
    grid-template-rows: auto auto var(--list, minmax({target}, 1fr)) auto;
    grid-template-areas: "title title title" "authors heading log" "authors list log" "authors restart log";
  }
  #Frame1 { align-self: start; }
}
}
)css";
    return filled(css,
        {
            {"finger", FingerCondition()},
            {"form", std::string(FormName)},
            {"font", px(FontPixels)},
            {"portraitWidth", em(PortraitMostWidth)},
            {"landscapeWidth", em(LandscapeMostWidth)},
            {"padding", px(FingerGap)},
            {"gap", px(FingerGap)},
            {"authorGap", px(FingerAuthorGap)},
            {"slip", px(SlipGap - FingerGap)},
            {"target", em(FingerTarget)},
            {"radio", em(FingerRadio)},
            {"line", em(FingerLine)},
            {"legend", em(FingerLegend)},
            {"listShare", std::to_string(ListShare)},
            {"list", "calc(" + em((2 * ListRowsAtLeast + 1) * FingerTarget / 2) + " + " + px(Borders) + ")"},
            {"shortList", "calc(" + em(ShortListRows * FingerTarget) + " + " + px(Borders) + ")"},
            {"log", "calc(" + em(LogLines * FingerLine) + " + " + px((2 * LogPadding) + Borders) + ")"},
            {"short", below(ShortScreen)},
            {"twoColumns", em(TwoColumnsLeast)},
            {"sideBySide", em(SideBySideLeast)},
            {"sideBySideBelow", below(SideBySideLeast)},
        });
}

std::string FingerCondition()
{
    // Below the design's size (in the reader's text size: where the design's text would be
    // smaller than the reader's default) the scaled form's targets and text would be smaller
    // still than the finger layout's.
    return "(pointer: coarse), (max-width: " + below(FormBox.width) + "), (max-height: " + below(FormBox.height) + ")";
}

std::string FittedByStyle()
{
    return "(scale: calc(100dvw / " + px(FormBox.width) + "))";
}

std::string DesignStyleSheet()
{
    std::string font = "normal " + std::to_string(FontPoints) + "pt";
    for (std::size_t i = 0; i < FontFamilies.size(); ++i) {
        font += std::string(i == 0 ? " \"" : ", \"") + std::string(FontFamilies[i]) + "\"";
    }
    std::string css = "#" + std::string(FormName) + " { width: " + px(FormBox.width) + "; height: " + px(FormBox.height)
        + "; background: " + rgb(FormColour) + "; font: " + font + ", serif; }\n";
    for (const ControlDesign &control : Controls) {
        css += "#" + std::string(control.name) + " { " + placed(control.box);
        if (control.coloured) {
            css += " background: " + rgb(control.background) + ";";
        }
        // A label's one line of text stands in its middle.
        if (std::string_view(control.name).starts_with("Label")) {
            css += " line-height: " + px(control.box.height) + ";";
        }
        css += " }\n";
    }
    // The edges and the pressed face, as the window's style derives them from the colours.
    const Colour frame = control("Frame1").background;
    const Colour button = control("Command1_0").background;
    css += "#Frame1 { border-color: " + rgb(darker(frame, FrameEdgeDarker))
        + "; }\n#Command1_0 { border-color: " + rgb(darker(button, ButtonEdgeDarker))
        + "; }\n#Command1_0:active { background: " + rgb(darker(button, ButtonPressedDarker)) + "; }\n";
    for (int i = 0; i < 5; ++i) {
        Box box = optionBox(i);
        box.left -= FrameBorder;
        box.top -= FrameBorder;
        css += "#Option1_" + std::to_string(i) + " { " + placed(box) + " line-height: " + px(box.height)
            + "; background: " + rgb(OptionColour) + "; }\n";
    }
    // The largest scale that fits the viewport, the form centred in it.
    const std::string width = px(FormBox.width);
    const std::string height = px(FormBox.height);
    css += "@supports " + FittedByStyle() + " {\n  #" + std::string(FormName)
        + " {\n    --scale: max(0.1, min(100dvw / " + width + ", 100dvh / " + height
        + "));\n    transform: translate(max(0px, (100dvw - " + width + " * var(--scale)) / 2), max(0px, (100dvh - "
        + height + " * var(--scale)) / 2)) scale(var(--scale));\n  }\n}\n";
    // The finger layout comes last, so that its rules take the place of the design's.
    return css + FingerStyleSheet();
}

} // namespace tarvona
