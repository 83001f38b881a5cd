#pragma once

#include <QLatin1String>

// The file names of the print and invoice templates in the data folder's Templates folder.
namespace PrintTemplates {

constexpr QLatin1String header("Briefkopf_Header.html");
constexpr QLatin1String bottom("BriefFuss_Bottom.html");
constexpr QLatin1String title("Ueberschrift.txt");
constexpr QLatin1String logo("logoPrint.png");
constexpr QLatin1String headerInvoice("Briefkopf_Header_Invoice.html");
constexpr QLatin1String titleInvoice("Ueberschrift_Invoice.txt");
constexpr QLatin1String bodyInvoice("Body_Invoice.html");
constexpr QLatin1String bottomInvoice("BriefFuss_Bottom_Invoice.html");

} // namespace PrintTemplates
