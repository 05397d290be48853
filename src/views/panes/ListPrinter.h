#pragma once

class QPrinter;
class RollListModel;

// Prints the roll list as a table of its columns, headed as the list heads
// them, its items in the list's order.
namespace ListPrinter {

void Print(const RollListModel& list, QPrinter* printer);

}  // namespace ListPrinter
