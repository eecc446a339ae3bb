#include "SimulatorApp.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QSocketNotifier>
#include <csignal>

#include "AboutDlg.h"
#include "DialogUnits.h"
#include "ExecutablePath.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"
#include "SingleInstanceLock.h"
#include "ToolkitTexts.h"
#include "WebLinks.h"

namespace {

// SIGTERM and SIGINT (a session ending, Ctrl+C in a terminal) close the main window the
// ordinary way, so the book is saved; the handler only writes a byte to a socket.
int g_TerminationSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_TerminationSockets[0], &byte, 1);
}

}  // namespace

CSimulatorApp::CSimulatorApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

CSimulatorApp::~CSimulatorApp() = default;

int CSimulatorApp::Run() {
    InitInstance();
    return ExitInstance();
}

bool CSimulatorApp::InitInstance() {
    CatchTerminationSignals();  // before the lock, so that whoever sees the lock can ask to close
    m_hMutex = std::make_unique<SingleInstanceLock>("KQZbyMOL");
    if (!m_hMutex->Acquire()) {
        m_hMutex.reset();  // another instance runs: leave without a window or a file access
        return false;
    }
    PrepareToolkit();
    SetProfileFilePath(SettingsPathForExecutable(GetExecutablePath()));

    auto dialog = std::make_unique<CSimulatorDlg>();
    dialog->SetLinks({&OpenHomePage, &OpenIssuerSearchPage, &ShowAboutBox});
    CloseMainWindowOnTermination(*dialog);
    dialog->DoModal();
    dialog.reset();
    return false;
}

int CSimulatorApp::ExitInstance() {
    m_Application.reset();
    if (m_hMutex)
        m_hMutex->Release();
    m_hMutex.reset();
    return 0;
}

void CSimulatorApp::PrepareToolkit() {
    // The locale gives the short date yyyy/MM/dd and calendars that start on Sunday.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallDialogFontSubstitutions();
    m_Application = std::make_unique<QApplication>(m_argc, m_argv);
    QApplication::setWindowIcon(LoadAppIcon());
    InstallToolkitTexts();
}

void CSimulatorApp::CatchTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_TerminationSockets) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void CSimulatorApp::CloseMainWindowOnTermination(CSimulatorDlg& dialog) {
    if (g_TerminationSockets[1] < 0)
        return;
    // A signal that came during start-up waits in the socket until the window runs.
    auto* notifier = new QSocketNotifier(g_TerminationSockets[1], QSocketNotifier::Read, &dialog);
    QObject::connect(notifier, &QSocketNotifier::activated, &dialog, [&dialog] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(g_TerminationSockets[1], &byte, 1);
        dialog.close();
    });
}
