#include "views/mainwindow/ListPrinter.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTextDocument>

namespace ListPrinter {

namespace {
// The print-out's texts, translated.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ListPrinter)
};
}  // namespace

void Print(const std::vector<Row>& rows, QPrinter* printer)
{
    QString html = "<table border='1' cellspacing='0' cellpadding='4' width='100%'><thead><tr>";
    for (const QString& heading : {Text::tr("Dice Name"), Text::tr("Notation"), Text::tr("Last Result")})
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
