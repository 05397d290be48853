#include "views/mainwindow/ListPrinter.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTextDocument>

namespace ListPrinter {

void Print(const std::vector<Row>& rows, QPrinter* printer)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("ListPrinter", text); };
    QString html = "<table border='1' cellspacing='0' cellpadding='4' width='100%'><thead><tr>";
    for (const QString& heading : {tr("Dice Name"), tr("Notation"), tr("Last Result")})
        html += "<th align='left'>" + heading.toHtmlEscaped() + "</th>";
    html += "</tr></thead>";
    for (const Row& row : rows)
        html += "<tr><td>" + row.name.toHtmlEscaped() + "</td><td>" + row.notation.toHtmlEscaped() + "</td><td>" +
            row.lastResult.toHtmlEscaped() + "</td></tr>";
    html += "</table>";
    QTextDocument document;
    document.setHtml(html);
    document.print(printer);
}

}  // namespace ListPrinter
