// Not a test itself: the real program, started by SessionSignalsTest, that brings itself into
// one situation (POTERIMA_SCENARIO) as a user would, then says "ready" on standard output and
// waits for the test's signal. A bid is typed and never left, so that the test can see that
// the pending edit is stored at the end.
//   typing          only the typed bid
//   chart-menu      graph 1's chart context menu open
//   png-dialog      graph 1's picture save dialog open
//   csv-dialog      the price table's CSV save dialog open
//   csv-overwrite   the question before an existing CSV file is replaced
//                   (the name, without ".csv", comes from POTERIMA_SAVE_AS)
//   compare-cell    銘柄比較's 数量 cell being typed into ("42"), not committed
//   compare-refused the same with "-5", out of the cell's range
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "CompareDlg.h"
#include "DialogBuilder.h"
#include "MSChart.h"
#include "PriceTableDlg.h"
#include "Resources.h"
#include "SaveFileDialog.h"
#include "SimulatorApp.h"
#include "SimulatorDlg.h"
#include "ValueGraphDlg.h"

namespace {

CSimulatorDlg* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<CSimulatorDlg*>(window); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

template <class Widget>
bool Showing() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Widget*>(window) != nullptr && window->isVisible()) {
            return true;
        }
    }
    return false;
}

void SayReady() {
    std::printf("ready\n");
    std::fflush(stdout);
}

// Keys as the keyboard sends them to the widget with the focus.
void PressKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// F2 on the first warrant's 数量, then the keys typed into the editor.
void TypeIntoCompareCell(CSimulatorDlg& dialog, const QString& keys) {
    dialog.OnCompare();
    auto* view = dialog.Windows().Compare()->findChild<QTableView*>(QStringLiteral("compareTable"));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, static_cast<int>(CompareColumn::Quantity)));
    PressKey(view, Qt::Key_F2);
    for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>()) {
        for (QChar c : keys) {
            PressKey(editor,
                     c == QLatin1Char('-') ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - '0'),
                     QString(c));
        }
    }
}

void OpenChartMenu(CSimulatorDlg& dialog) {
    dialog.OnGraph1();
    QWidget* viewport =
        dialog.Windows().valueGraphs.At(0)->Chart()->findChild<QGraphicsView*>()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                            viewport->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(viewport, &event);
}

// Runs the scenario one step per tick, so that every dialog runs its own loop as it would.
class Scenario : public QObject {
  public:
    Scenario(QString name, QObject* parent) : QObject(parent), m_Name(std::move(name)) {
        connect(&m_Tick, &QTimer::timeout, this, &Scenario::Step);
        m_Tick.start(20);
    }

  private:
    void Step() {
        CSimulatorDlg* dialog = MainWindow();
        if (m_Ready || dialog == nullptr) {
            return;
        }
        if (!m_Started) {
            m_Started = true;
            FindControlAs<QLineEdit>(*dialog, IDC_PRICE_L)->setText(QStringLiteral("123"));
            Open(*dialog);
            return;
        }
        if (m_Name == QLatin1String("png-dialog")) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu != nullptr && !m_Chosen) {
                m_Chosen = true;
                // Chosen as by the keyboard: the menu runs the entry from its own loop.
                menu->setActiveAction(menu->actions().value(0));
                QCoreApplication::postEvent(
                    menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                return;
            }
        }
        if (IsReady()) {
            m_Ready = true;
            SayReady();
        }
    }

    void Open(CSimulatorDlg& dialog) {
        // Queued: the dialogs' loops run from the event loop, not inside this tick.
        if (m_Name == QLatin1String("compare-cell")) {
            TypeIntoCompareCell(dialog, QStringLiteral("42"));
        } else if (m_Name == QLatin1String("compare-refused")) {
            TypeIntoCompareCell(dialog, QStringLiteral("-5"));
        } else if (m_Name == QLatin1String("chart-menu") || m_Name == QLatin1String("png-dialog")) {
            QTimer::singleShot(0, &dialog, [&dialog] { OpenChartMenu(dialog); });
        } else if (m_Name.startsWith(QLatin1String("csv-"))) {
            if (m_Name == QLatin1String("csv-overwrite")) {
                const QString saveAs = qEnvironmentVariable("POTERIMA_SAVE_AS");
                SetSaveFileNameHandler([saveAs](const SaveFileNameRequest&) { return saveAs; });
            }
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.OnPriceTable();
                dialog.Windows().priceTables.At(0)->OnSaveCsv();
            });
        }
    }

    bool IsReady() const {
        if (m_Name == QLatin1String("chart-menu")) {
            return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        }
        if (m_Name == QLatin1String("png-dialog") || m_Name == QLatin1String("csv-dialog")) {
            return Showing<QFileDialog>();
        }
        if (m_Name == QLatin1String("csv-overwrite")) {
            return Showing<QMessageBox>();
        }
        return true;  // typing
    }

    QString m_Name;
    QTimer m_Tick;
    bool m_Started = false;
    bool m_Ready = false;
    bool m_Chosen = false;
};

void StartScenario() {
    new Scenario(qEnvironmentVariable("POTERIMA_SCENARIO"), QCoreApplication::instance());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartScenario)

int main(int argc, char** argv) {
    CSimulatorApp app(argc, argv);
    return app.Run();
}
