#pragma once

#include <string>

namespace tarvona {

/// The style sheet's rules for the form's design: every control's place, size and colour, the
/// form's font, and the fit of the form to the viewport where the style sheet can work it out.
std::string DesignStyleSheet();

/// The media condition under which the page lays the form out for fingers: a coarse primary
/// pointer (a touch screen), or a viewport too small for the form at its design size.
std::string FingerCondition();

/// The style sheet's rules of the finger layout, under that condition: the design's controls,
/// texts and colours at scale 1, every target at least a fingertip's size.
std::string FingerStyleSheet();

/// The condition under which the style sheet fits the form to the viewport by itself: that the
/// browser can divide lengths. Elsewhere the program fits it.
std::string FittedByStyle();

} // namespace tarvona
