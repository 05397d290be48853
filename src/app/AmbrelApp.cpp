#include "app/AmbrelApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "framework/FieldValidation.h"
#include "framework/gui/FileNames.h"
#include "framework/gui/QtText.h"
#include "framework/gui/VisibleFocus.h"
#include "framework/gui/WhenShown.h"
#include "views/WindowMemory.h"
#include "views/mainwindow/RecoveryOffer.h"
#include "model/dice/DieGenerator.h"
#include "app/DesktopIntegration.h"
#include "app/Translations.h"
#include "views/panes/ListPrinter.h"
#include "views/panes/RollListModel.h"
#include "views/mainwindow/MainFrame.h"
#include "Version.h"

namespace {

// Qt's words for its own options, which Qt's French catalogue lacks: here
// for Ambrel's catalogues, which are asked before Qt's.
[[maybe_unused]] constexpr const char* kParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
};

struct Options {
    QCommandLineOption seed{"seed", QCoreApplication::translate("main", "Seed the dice with N (0 to 4294967295)."),
                            "N"};
    QCommandLineOption print{
        "print", QCoreApplication::translate("main", "Print the list of FILE to the default printer and exit.")};
    QCommandLineOption printTo{
        "print-to",
        QCoreApplication::translate(
            "main", "Print the list of FILE to PRINTER, or to a PDF file when PRINTER ends in .pdf, and exit."),
        "PRINTER"};
};

void SetUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(QCoreApplication::translate("main", "Ambrel, a dice roller for tabletop games."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.seed);
    parser.addOption(options.print);
    parser.addOption(options.printTo);
    parser.addPositionalArgument("FILE", QCoreApplication::translate("main", "An Ambrel document (.amb) to open."));
}

void Describe(QCoreApplication& app)
{
    app.setApplicationName("Ambrel");
    app.setApplicationVersion(kAmbrelVersion);
}

int Fail(const QString& message, int code)
{
    std::fprintf(stderr, "ambrel: %s\n", qPrintable(message));
    return code;
}

// Prints the list of sets of `file` and returns the exit code.
int PrintFile(const QString& file, const QString& target)
{
    CAmbrelDoc document;
    const auto loaded = DocumentFile::Load(document, FileNames::ToBytes(file).toStdString());
    if (!loaded.Ok())
        return Fail(
            QString("%1: %2").arg(file, QCoreApplication::translate("DocumentFile", DocumentFile::Message(loaded))), 1);

    QPrinter printer(QPrinter::HighResolution);
    if (target.endsWith(".pdf", Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    } else if (!target.isEmpty()) {
        if (!QPrinterInfo::availablePrinterNames().contains(target))
            return Fail(QCoreApplication::translate("main", "no printer named %1").arg(target), 1);
        printer.setPrinterName(target);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return Fail(QCoreApplication::translate("main", "no default printer"), 1);
    }
    // The list as a window would show the document just opened.
    RollListModel list;
    std::vector<const CAmbrelSet*> sets;
    for (int i = 0; i < document.Sets().GetCount(); ++i)
        sets.push_back(&document.Sets()[i]);
    list.AppendItems(sets);
    ListPrinter::Print(list, &printer);
    if (printer.printerState() == QPrinter::Error)
        return Fail(QCoreApplication::translate("main", "printing %1 failed").arg(file), 1);
    return 0;
}

bool HasArgument(int argc, char** argv, std::initializer_list<const char*> names)
{
    for (int i = 1; i < argc; ++i)
        for (const char* name : names)
            if (qstrcmp(argv[i], name) == 0)
                return true;
    return false;
}

}  // namespace

int RunAmbrel(int argc, char** argv)
{
    // Help and version need no display.
    if (HasArgument(argc, argv, {"--help", "-h", "--help-all", "--version", "-v"})) {
        QCoreApplication app(argc, argv);
        Describe(app);
        Translations::Install(app);
        QCommandLineParser parser;
        Options options;
        SetUp(parser, options);
        parser.process(app);
        return 0;
    }
    // Printing shows no window, so it can run where there is no display.
    if (HasArgument(argc, argv, {"--print", "--print-to"}) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    Describe(app);
    Translations::Install(app);
    app.setDesktopFileName("ambrel");
    app.setWindowIcon(QIcon(":/icons/ambrel.svg"));
    VisibleFocus::Install(app);
    QString error;
    // The arguments as the bytes they are: a file's name need not be UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNames::FromBytes(argv[i]);
    const std::optional<StartOptions> start = ParseStartOptions(arguments, error);
    if (!start)
        return Fail(error, 2);
    DieGenerator::Seed(start->seed ? *start->seed : DieGenerator::TickCount());
    if (start->print)
        return PrintFile(start->file, start->printTarget);

    // Registering with the desktop can wait until the window is up; under
    // AMBREL_QUIT_WHEN_SHOWN (the start-up benchmark) Ambrel quits there instead.
    const bool quitWhenShown = qEnvironmentVariableIsSet("AMBREL_QUIT_WHEN_SHOWN");
    CMainFrame* shown = nullptr;
    WhenShown whenShown([quitWhenShown, &shown] {
        if (quitWhenShown) {
            QCoreApplication::quit();
            return;
        }
        DesktopIntegration::EnsureRegistered();
        // Over the window once the window manager has placed it, which shows
        // what the question offers to put back.
        if (shown)
            OfferRecovery(*shown);
    });
    WindowMemory::SetEnabled(true);
    std::unique_ptr<CMainFrame> frame = OpenMainWindow(*start);
    frame->RestoreLayout();
    frame->show();
    shown = frame.get();
    return app.exec();
}

std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    Options options;
    SetUp(parser, options);
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    StartOptions start;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        error = QCoreApplication::translate("main", "give at most one FILE");
        return std::nullopt;
    }
    start.file = files.value(0);
    if (parser.isSet(options.seed)) {
        start.seed = FieldValidation::ParseUnsigned(parser.value(options.seed).toStdString());
        if (!start.seed) {
            error = QCoreApplication::translate("main", "--seed needs a number from 0 to 4294967295");
            return std::nullopt;
        }
    }
    start.print = parser.isSet(options.print) || parser.isSet(options.printTo);
    if (parser.isSet(options.printTo))
        start.printTarget = parser.value(options.printTo);
    if (start.print && start.file.isEmpty()) {
        error = QCoreApplication::translate("main", "--print and --print-to need a FILE");
        return std::nullopt;
    }
    return start;
}

std::unique_ptr<CMainFrame> OpenMainWindow(const StartOptions& start)
{
    auto frame = std::make_unique<CMainFrame>();
    // A file that cannot be read has been reported; Ambrel then starts empty.
    if (start.file.isEmpty() || !frame->OpenDocumentFile(start.file))
        frame->OnFileNew();
    return frame;
}
