// Speed of the desktop program, measured on Qt's offscreen platform: the
// start to a shown window, a roll of a million dice into the transcript,
// opening a file of 100,000 sets, and every bulk step on them (target: each
// under 1 s, with the event loop's turn after it).

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>

#include "document/AmbrelDoc.h"
#include "document/RollSetArray.h"
#include "model/dice/DieGenerator.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/panes/ResultView.h"
#include "views/windows/OddsWindow.h"

namespace {

void StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.isVisible());
    }
}

void RollMillionDiceWithTranscript(benchmark::State& state)
{
    CMainFrame frame;
    frame.OnFileNew();
    frame.show();
    CAmbrelSet set;
    set.Init({.name = "million", .count = 1000000});
    frame.GetDocument().AddSet(set);
    DieGenerator::Seed(1);
    for (auto _ : state) {
        frame.GetListView()->RollSelectedSets();
        frame.GetResultView()->Flush();
        QApplication::processEvents();
    }
}

// Closing an Odds window whose set is still being worked out: the window
// goes at once, not after the work (a file's set whose estimate runs to its
// two seconds). Target: under 100 ms.
void CloseOddsWindowWhileComputing(benchmark::State& state)
{
    CMainFrame frame;
    frame.OnFileNew();
    frame.show();
    CAmbrelSet set;
    set.Init({.name = "billions", .sides = 100, .openHigh = true, .high = 10, .doubles = true});
    set.m_nRollCount = -1;
    RollSetArray sets;
    sets.Append(set);
    frame.GetDocument().ReplaceAll(std::move(sets), CAmbrelDoc::STYLE_REPORT);
    frame.SetActivePane(CMainFrame::Pane::List);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex first = frame.GetListView()->Model()->index(0, 0);
        frame.GetListView()->SelectionModel()->select(first,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        frame.GetCommands().odds->trigger();
        QPointer<OddsWindow> window = frame.findChild<OddsWindow*>();
        if (!window) {
            state.SkipWithError("no Odds window opened");
            break;
        }
        QApplication::processEvents();
        state.ResumeTiming();
        window->close();
        while (window)
            QApplication::processEvents();
    }
}

// state.range(0): the list's display style (0 large icons, 1 report, 2 small icons, 3 list).
void OpenHundredThousandSets(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.amb");
    {
        CAmbrelDoc document;
        document.SetViewStyle(static_cast<int32_t>(state.range(0)));
        CAmbrelSet set;
        for (int i = 0; i < 100000; ++i) {
            set.Init({.name = "Set " + std::to_string(i), .count = 1 + i % 10, .constant = i % 7});
            document.AddSet(set);
        }
        const std::string bytes = document.Store();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    CMainFrame frame;
    frame.OnFileNew();
    frame.GetListView()->OnViewStyle(static_cast<int>(state.range(0)));
    frame.show();
    for (auto _ : state) {
        frame.OpenDocumentFile(path);
        QApplication::processEvents();
    }
}

// The steps a user takes on 100,000 sets, each timed with the event loop's
// turn that follows it (where the commands' states are brought up to date).
void BulkStepsOnHundredThousandSets(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.amb");
    {
        CAmbrelDoc document;
        CAmbrelSet set;
        for (int i = 0; i < 100000; ++i) {
            set.Init({.name = "Set " + std::to_string((i * 7919) % 100000), .count = 1 + i % 10, .constant = i % 7});
            document.AddSet(set);
        }
        const std::string bytes = document.Store();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CMainFrame frame;
        frame.show();
        CMainFrame second;
        second.show();
        second.OnFileNew();
        second.SetActivePane(CMainFrame::Pane::List);
        const CMainFrame::Commands& c = frame.GetCommands();
        auto steps = [&](int upTo, auto run) {
            // Steps before the timed one run untimed, as set-up.
            const std::function<void()> all[] = {
                [&] {
                    frame.OpenDocumentFile(path);
                    frame.SetActivePane(CMainFrame::Pane::List);
                },
                [&] { frame.GetListView()->CurrentView()->selectAll(); },
                [&] { c.diceDelete->trigger(); },
                [&] { c.undo->trigger(); },
                [&] { c.redo->trigger(); },
                [&] { c.undo->trigger(); },  // back, for the steps after it (not timed on its own)
                [&] { c.copy->trigger(); },
                [&] { second.GetCommands().paste->trigger(); },
                [&] { frame.GetListView()->SortByColumn(0); },
            };
            for (int i = 0; i < upTo; ++i) {
                all[i]();
                QApplication::processEvents();
            }
            run(all[upTo]);
        };
        steps(step, [&](const std::function<void()>& timed) {
            state.ResumeTiming();
            timed();
            QApplication::processEvents();
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("gui/start_to_shown_window", StartToShownWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("gui/roll_1000000_dice_with_transcript", RollMillionDiceWithTranscript)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("gui/close_odds_window_while_computing (target 100 ms)", CloseOddsWindowWhileComputing)
        ->Unit(benchmark::kMillisecond);
    // Target: under 300 ms in every style.
    benchmark::RegisterBenchmark("gui/open_100000_sets", OpenHundredThousandSets)
        ->ArgName("style")
        ->DenseRange(0, 3)
        ->Unit(benchmark::kMillisecond);
    const char* const steps[] = {
        "open", "select_all", "delete", "undo", "redo", nullptr, "copy", "paste_into_second_window", "sort"};
    for (int i = 0; i < 9; ++i)
        if (steps[i])
            benchmark::RegisterBenchmark((std::string("gui/100000_sets/") + steps[i] + " (target 1000 ms)").c_str(),
                                         BulkStepsOnHundredThousandSets)
                ->Arg(i)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
