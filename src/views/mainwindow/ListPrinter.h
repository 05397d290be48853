#pragma once

#include <QString>
#include <vector>

class QPrinter;

// Prints the roll list as a table of name, notation and last result.
namespace ListPrinter {

struct Row {
    QString name;
    QString notation;
    QString lastResult;
};

void Print(const std::vector<Row>& rows, QPrinter* printer);

}  // namespace ListPrinter
