#pragma once

#include "core/latin1literal.h"

#include <QLatin1String>

// The file names of the print and invoice templates in the data folder's Templates folder.
namespace PrintTemplates {

constexpr QLatin1String header = latin1Literal("Briefkopf_Header.html");
constexpr QLatin1String bottom = latin1Literal("BriefFuss_Bottom.html");
constexpr QLatin1String title = latin1Literal("Ueberschrift.txt");
constexpr QLatin1String logo = latin1Literal("logoPrint.png");
constexpr QLatin1String headerInvoice = latin1Literal("Briefkopf_Header_Invoice.html");
constexpr QLatin1String titleInvoice = latin1Literal("Ueberschrift_Invoice.txt");
constexpr QLatin1String bodyInvoice = latin1Literal("Body_Invoice.html");
constexpr QLatin1String bottomInvoice = latin1Literal("BriefFuss_Bottom_Invoice.html");

} // namespace PrintTemplates
