#pragma once

class QApplication;

// The program's look on any desktop: the Fusion style with a light, macOS-like palette (white
// content, the system blue as accent, half-strength secondary text) unless the desktop supplies a
// dark palette, which is kept as it is. Also names an icon theme when the session has none.
namespace Appearance {

void apply(QApplication &app);

} // namespace Appearance
