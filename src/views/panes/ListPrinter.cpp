#include "views/panes/ListPrinter.h"

#include <QPrinter>
#include <QTextDocument>

#include "views/panes/RollListModel.h"

namespace ListPrinter {

void Print(const RollListModel& list, QPrinter* printer)
{
    QString html = "<table border='1' cellspacing='0' cellpadding='4' width='100%'><thead><tr>";
    for (int column = 0; column < list.columnCount(); ++column)
        html += "<th align='left'>" +
            list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped() + "</th>";
    html += "</tr></thead>";
    for (int row = 0; row < list.rowCount(); ++row) {
        html += "<tr>";
        for (int column = 0; column < list.columnCount(); ++column)
            html += "<td>" + list.TextAt(row, column).toHtmlEscaped() + "</td>";
        html += "</tr>";
    }
    html += "</table>";
    QTextDocument document;
    document.setHtml(html);
    document.print(printer);
}

}  // namespace ListPrinter
