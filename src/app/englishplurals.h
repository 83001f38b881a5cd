#pragma once

// Texts that count something ("by %n character(s)") name their count in the sources once; the
// English singular and plural come from a small catalogue of their own, the German ones from
// the German catalogue, which is installed later and so is asked first.
namespace EnglishPlurals {

// Installs the English plural forms in the application, once per process.
void install();

} // namespace EnglishPlurals
