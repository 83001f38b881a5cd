#pragma once

class QWidget;

// The program's font, Lato, for every window.
namespace ProgramFont {

// Makes it the application's font: the system's Lato where the system has it, else the copy
// bundled with the program. Where neither can be read the font stays as it is.
void apply();

// Gives the widget and every widget below it the font each has now as its own. A style sheet set
// on a widget or above it gives a widget without a font of its own the application's font in
// place of its parent's when it polishes the widget again (a theme chosen while the program
// runs), and at the start too where a sheet's rules reach the widget from above as well as its own.
void keepFonts(QWidget* root);

} // namespace ProgramFont
