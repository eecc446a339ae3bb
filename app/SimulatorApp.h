// The application: one instance per user and one program per book (a second start asks the
// first to come to the front), the settings file beside the executable or in the user's
// folder, the main window run modally until it closes or the session ends.
#pragma once

#include <QString>
#include <memory>

class QApplication;
class SingleInstanceLock;
class CSimulatorDlg;
class RaiseListener;
class MessageBoxesSuppressed;

class CSimulatorApp {
  public:
    CSimulatorApp(int& argc, char** argv);
    ~CSimulatorApp();

    // InitInstance, then ExitInstance; the result is the process exit status.
    int Run();

    // Always false: there is no message loop of the application's own.
    bool InitInstance();
    int ExitInstance();

  private:
    void PrepareToolkit();
    void BindSettingsFile();
    // False when another program holds the book (started with other runtime folders, or on
    // another machine): it was asked to the front, or the user was told the book is in use.
    bool ClaimBook();
    // SIGTERM, SIGINT and the session manager's logout end the program without a box.
    void EndSessionOnTermination(CSimulatorDlg& dialog);
    void ListenForRaise(CSimulatorDlg& dialog);
    // What the user must know before (or instead of) the main window.
    void TellAtStart(const QString& text);

    int& m_argc;
    int m_ExitCode = 0;
    bool m_EndedAtStart = false;  // a termination signal came while a word at start waited  // 1
                                  // when a second start could not do what it was started for
    char** m_argv;
    std::unique_ptr<SingleInstanceLock> m_hMutex;  // null for a second instance
    std::unique_ptr<QApplication> m_Application;
    std::unique_ptr<RaiseListener> m_RaiseListener;
    // Set when the session ends: code still running under a box closed then (the start-up's
    // evaluation, say) must not open another one that nobody will answer.
    std::unique_ptr<MessageBoxesSuppressed> m_NoMoreBoxes;
};
