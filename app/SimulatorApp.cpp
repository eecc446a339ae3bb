#include "SimulatorApp.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLocale>
#include <QSessionManager>
#include <chrono>
#include <cstdio>
#include <thread>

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
#include "TerminationRequests.h"
#include "ToolkitTexts.h"
#include "WebLinks.h"

namespace {

// A first instance that has just taken the lock listens a moment later: it is given a few
// seconds before it counts as not answering.
bool AskToTheFront(const std::string& socketPath) {
    constexpr int kAttempts = 50;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (SendRaiseRequest(socketPath)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

CSimulatorApp::CSimulatorApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

CSimulatorApp::~CSimulatorApp() = default;

int CSimulatorApp::Run() {
    if (const auto status = HandleCommandLine(m_argc, m_argv)) {
        return *status;
    }
    InitInstance();
    return ExitInstance();
}

bool CSimulatorApp::InitInstance() {
    CatchTerminationRequests();  // before the lock, so that whoever sees the lock can ask to close
    m_hMutex = std::make_unique<SingleInstanceLock>("KQZbyMOL");
    const bool first = m_hMutex->Acquire();
    for (const std::string& folder : m_hMutex->DistrustedFolders()) {
        TellAtStart(LoadResString(IDS_LOCK_FOLDER_DISTRUSTED).arg(QString::fromStdString(folder)));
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
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
#ifdef _WIN32
    const bool display = true;  // a Windows program always has the desktop
#else
    const bool display = qEnvironmentVariableIsSet("DISPLAY") ||
                         qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#endif
    if (!display || m_NoMoreBoxes) {
        return;
    }
    PrepareToolkit();
    // The session may end while the box waits: the box goes, and so does every later one.
    const auto ending = std::make_unique<QObject>();
    OnTerminationRequest(ending.get(), [this] {
        m_NoMoreBoxes = std::make_unique<MessageBoxesSuppressed>();
        m_EndedAtStart = true;
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->reject();
        }
    });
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
        TellAtStart(
            LoadResString(IDS_CONFIG_HOME_NOT_A_FOLDER)
                .arg(QString::fromStdString(unusable), QString::fromStdString(location.path)));
    }
}

bool CSimulatorApp::ClaimBook() {
    if (ClaimProfileFile(m_hMutex->SocketPath()) != BookLockResult::HeldElsewhere) {
        return true;  // held, or to be taken by the first save that can
    }
    // The contact is read from a file beside the book: only a socket in a folder that nobody
    // else may write is the user's own program.
    const std::string holder = ProfileFileLock()->HolderContact();
    // (On Windows the contact is a pipe whose name holds the user's SID: this user's own when
    // it is the name this program would listen on.)
    const bool trusted = holder == m_hMutex->SocketPath() ||
                         (holder.starts_with('/') && IsPrivateFolder(FolderOf(holder)));
    if (!trusted || !AskToTheFront(holder)) {
        TellAtStart(
            LoadResString(IDS_BOOK_IN_USE).arg(QString::fromStdString(GetProfileFilePath())));
        m_ExitCode = 1;
    }
    return false;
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
    // A request that came during start-up waits until the window runs.
    OnTerminationRequest(&dialog, endSession);
}

void CSimulatorApp::ListenForRaise(CSimulatorDlg& dialog) {
    if (!m_hMutex->IsHeld()) {
        return;  // no lock, no claim on the socket either
    }
    m_RaiseListener = std::make_unique<RaiseListener>(
        QString::fromStdString(m_hMutex->SocketPath()), [&dialog] { BringToFront(dialog); });
}
