#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class CMainFrame;

// Starts Ambrel: reads the command line, seeds the dice, and either prints a
// file and ends (--print, --print-to) or shows the main window until Exit.
//   ambrel [--seed N] [FILE]
//   ambrel --print FILE
//   ambrel --print-to PRINTER|OUT.pdf FILE
int RunAmbrel(int argc, char** argv);

// What the command line asks for.
struct StartOptions {
    QString file;
    std::optional<uint32_t> seed;
    bool print = false;
    QString printTarget;  // empty: the default printer
};

// Reads the arguments (the program name first); on a mistake returns nothing
// and says why in `error`.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString& error);

// The main window with the named file open, or a new document.
std::unique_ptr<CMainFrame> OpenMainWindow(const StartOptions& start);
