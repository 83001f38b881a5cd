#pragma once

class QWidget;

// The program's font, Lato, for every window.
namespace ProgramFont {

// Makes it the application's font: the system's Lato where the system has it, else the copy
// bundled with the program. Where neither can be read the font stays as it is.
void apply();

// From now on every widget of the window, those there now and those made later, holds the whole
// font it shows as its own: a widget takes what it sets itself and the rest from its parent, as
// without style sheets, whether a size is given in points or in pixels. Whenever a style sheet
// polishes a widget again (a theme chosen while the program runs), and at the start where a
// sheet's rules reach it from above as well as its own, Qt gives it its own font properties over
// the application's font in place of its parent's; a font wholly its own comes through unchanged.
// So a font set on a container afterwards no longer reaches the widgets inside it: set it on the
// widget that shows the text.
void keepFonts(QWidget* window);

} // namespace ProgramFont
