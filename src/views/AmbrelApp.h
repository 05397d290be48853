#pragma once

// Starts Ambrel: reads the command line, seeds the dice, and either prints a
// file and ends (--print, --print-to) or shows the main window until Exit.
//   ambrel [--seed N] [FILE]
//   ambrel --print FILE
//   ambrel --print-to PRINTER|OUT.pdf FILE
int RunAmbrel(int argc, char** argv);
