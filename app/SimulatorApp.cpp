#include "SimulatorApp.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "AboutDlg.h"
#include "AppIdentity.h"
#include "CommandLine.h"
#include "DialogUnits.h"
#include "FilePermissions.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "RaiseListener.h"
#include "RaiseRequest.h"
#include "Resources.h"
#include "SessionEnd.h"
#include "SettingsLocation.h"
#include "SimulatorDlg.h"
#include "SingleInstanceLock.h"
#include "ToolkitTexts.h"
#include "WebLinks.h"

namespace {

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal or a dropped remote
// session) end the session in the event loop, where the book is saved; the handler only
// writes a byte to a socket.
int g_TerminationSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_TerminationSockets[0], &byte, 1);
}

// A first instance that has just taken the lock listens a moment later: it is given a few
// seconds before it counts as not answering.
bool AskToTheFront(const std::string& socketPath) {
    constexpr int kAttempts = 50;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (SendRaiseRequest(socketPath)) {
            return true;
        }
        ::usleep(100 * 1000);
    }
    return false;
}

}  // namespace

CSimulatorApp::CSimulatorApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

CSimulatorApp::~CSimulatorApp() = default;

int CSimulatorApp::Run() {
    if (HandleInformationalOptions(m_argc, m_argv)) {
        return 0;
    }
    InitInstance();
    return ExitInstance();
}

bool CSimulatorApp::InitInstance() {
    CatchTerminationSignals();  // before the lock, so that whoever sees the lock can ask to close
    m_hMutex = std::make_unique<SingleInstanceLock>("KQZbyMOL");
    const bool first = m_hMutex->Acquire();
    for (const std::string& folder : m_hMutex->DistrustedFolders()) {
        TellAtStart(
            LoadResString(IDS_LOCK_FOLDER_DISTRUSTED).arg(QFile::decodeName(folder.c_str())));
    }
    if (!first) {
        // Another instance runs: ask it to the front, and leave without a window or a file.
        // One that cannot be reached may hang; one that cannot be checked may run: say so.
        if (m_hMutex->Result() != LockResult::HeldElsewhere) {
            TellAtStart(LoadResString(IDS_NO_LOCK_FOLDER));
            m_ExitCode = 1;
        } else if (!AskToTheFront(m_hMutex->SocketPath())) {
            TellAtStart(LoadResString(IDS_RUNNING_NOT_ANSWERING));
            m_ExitCode = 1;
        }
        m_hMutex.reset();
        return false;
    }
    PrepareToolkit();
    BindSettingsFile();
    if (m_EndedAtStart || !ClaimBook()) {
        // The session ended while a word at start waited, or the book is another program's:
        // nothing was loaded.
        return false;
    }

    auto dialog = std::make_unique<CSimulatorDlg>();
    dialog->SetLinks({&OpenHomePage, &OpenIssuerSearchPage, &ShowAboutBox});
    EndSessionOnTermination(*dialog);
    ListenForRaise(*dialog);
    dialog->DoModal();
    m_RaiseListener.reset();
    dialog.reset();
    return false;
}

// Standard error always; a box as well where there is a display to show one on.
void CSimulatorApp::TellAtStart(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    const bool display = qEnvironmentVariableIsSet("DISPLAY") ||
                         qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!display || m_NoMoreBoxes) {
        return;
    }
    PrepareToolkit();
    // The session may end while the box waits: the box goes, and so does every later one.
    std::unique_ptr<QSocketNotifier> ending;
    if (g_TerminationSockets[1] >= 0) {
        ending = std::make_unique<QSocketNotifier>(g_TerminationSockets[1], QSocketNotifier::Read);
        QObject::connect(ending.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(g_TerminationSockets[1], &byte, 1);
            m_NoMoreBoxes = std::make_unique<MessageBoxesSuppressed>();
            m_EndedAtStart = true;
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                box->reject();
            }
        });
    }
    ShowMessageBox(nullptr, text,
                   QString::fromUtf8(LoadDialogTemplate(IDD_SIMULATOR_DIALOG).caption),
                   QMessageBox::Warning);
}

int CSimulatorApp::ExitInstance() {
    m_NoMoreBoxes.reset();
    m_Application.reset();
    SetProfileFilePath({});  // gives up the book's lock after its last save
    if (m_hMutex) {
        m_hMutex->Release();
    }
    m_hMutex.reset();
    return m_ExitCode;
}

void CSimulatorApp::PrepareToolkit() {
    if (m_Application) {
        return;  // made early for a word at start
    }
    // The locale gives the short date yyyy/MM/dd and calendars that start on Sunday.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallDialogFontSubstitutions();
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kApplicationVersion));
    // Wayland docks find the desktop entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    m_Application = std::make_unique<QApplication>(m_argc, m_argv);
    QApplication::setWindowIcon(LoadAppIcon());
    InstallToolkitTexts();
}

void CSimulatorApp::BindSettingsFile() {
    const SettingsLocation location = ThisProgramsSettingsLocation();
    // The user's folder is made at the first save, which says why when it cannot be.
    SetProfileFilePath(location.path, location.seedPath);
    const std::string unusable = UnusableConfigHome();
    if (!location.seedPath.empty() && !unusable.empty()) {
        TellAtStart(LoadResString(IDS_CONFIG_HOME_NOT_A_FOLDER)
                        .arg(QFile::decodeName(unusable.c_str()),
                             QFile::decodeName(location.path.c_str())));
    }
}

bool CSimulatorApp::ClaimBook() {
    if (ClaimProfileFile(m_hMutex->SocketPath()) != BookLockResult::HeldElsewhere) {
        return true;  // held, or to be taken by the first save that can
    }
    // The contact is read from a file beside the book: only a socket in a folder that nobody
    // else may write is the user's own program.
    const std::string holder = ProfileFileLock()->HolderContact();
    if (!holder.starts_with('/') || !IsPrivateFolder(FolderOf(holder)) || !AskToTheFront(holder)) {
        TellAtStart(
            LoadResString(IDS_BOOK_IN_USE).arg(QFile::decodeName(GetProfileFilePath().c_str())));
        m_ExitCode = 1;
    }
    return false;
}

void CSimulatorApp::CatchTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_TerminationSockets) != 0) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // Started under nohup, the program was asked to outlive its terminal: SIGHUP stays ignored.
    struct sigaction hangup = {};
    if (::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN) {
        ::sigaction(SIGHUP, &action, nullptr);
    }
}

void CSimulatorApp::EndSessionOnTermination(CSimulatorDlg& dialog) {
    const auto endSession = [this, &dialog] {
        if (!m_NoMoreBoxes) {
            m_NoMoreBoxes = std::make_unique<MessageBoxesSuppressed>();
        }
        EndSession(dialog);
    };
    // At logout the session manager asks for the data first; nobody may be asked anything.
    QObject::connect(m_Application.get(), &QGuiApplication::commitDataRequest, &dialog,
                     [endSession](QSessionManager&) { endSession(); });
    if (g_TerminationSockets[1] < 0) {
        return;
    }
    // A signal that came during start-up waits in the socket until the window runs.
    auto* notifier = new QSocketNotifier(g_TerminationSockets[1], QSocketNotifier::Read, &dialog);
    QObject::connect(notifier, &QSocketNotifier::activated, &dialog, [endSession] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(g_TerminationSockets[1], &byte, 1);
        endSession();
    });
}

void CSimulatorApp::ListenForRaise(CSimulatorDlg& dialog) {
    if (!m_hMutex->IsHeld()) {
        return;  // no lock, no claim on the socket either
    }
    m_RaiseListener = std::make_unique<RaiseListener>(
        QString::fromStdString(m_hMutex->SocketPath()), [&dialog] { BringToFront(dialog); });
}
