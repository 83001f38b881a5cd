#pragma once

// The program's font, Lato, for every window.
namespace ProgramFont {

// Makes it the application's font: the system's Lato where the system has it, else the copy
// bundled with the program. Where neither can be read the font stays as it is.
void apply();

} // namespace ProgramFont
